// Sound through SDL2: the audio device, playing the mix of a MixedAudioOutput. Opened only when a
// window is (never headless); when no device can be opened the game goes on without one and
// stays silent.
//
// Finding a device (a sound server, then ALSA) takes a tenth of a second or more, and making the
// clips half that, so both are done on workers once the first frame is up (on two cores they
// would otherwise slow it down). The mix is there from the start: music that starts before the
// device is open is heard once it is. The device mixes at 44.1 kHz; SDL converts if
// the hardware wants another rate.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "engine/audio/MixedAudioOutput.h"

namespace gh {

class World;

class SdlAudioOutput {
 public:
  static constexpr int kRate = 44100;

  // Registers the mix with the world; the device is looked for from the second poll on.
  static std::unique_ptr<SdlAudioOutput> open(World& world);
  ~SdlAudioOutput();

  // Each frame: after the first, starts the workers; once the device is found it starts
  // playing; without one the mix is withdrawn and the console says why.
  void poll();
  // A minimised game is silent.
  void setPaused(bool paused);
  // A window without focus is silent; the sound fades out and back.
  void setMuted(bool muted) {
    if (output_) output_->setMuted(muted);
  }

 private:
  explicit SdlAudioOutput(World& world) : world_(world) {}
  static void callback(void* self, uint8_t* stream, int bytes);

  // The device's id, or 0 and what went wrong.
  struct Opened {
    uint32_t device = 0;
    std::string fault;
  };
  Opened openDevice();

  World& world_;
  std::unique_ptr<MixedAudioOutput> output_;
  std::future<Opened> opening_;
  uint32_t device_ = 0;
  bool started_ = false;
  bool paused_ = false;
  int polls_ = 0;
};

}  // namespace gh
