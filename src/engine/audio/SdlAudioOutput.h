// Sound through SDL2: the audio device, playing the mix of a MixedAudioOutput. Opened only when a
// window is (never headless); when no device can be opened the game goes on without one and
// stays silent.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/MixedAudioOutput.h"

namespace gh {

class World;

class SdlAudioOutput {
 public:
  // The output, registered with the world, or nullptr (and a console line) without a device.
  static std::unique_ptr<SdlAudioOutput> open(World& world);
  ~SdlAudioOutput();

  // A minimised game is silent.
  void setPaused(bool paused);
  // A window without focus is silent; the sound fades out and back.
  void setMuted(bool muted) { output_->setMuted(muted); }
  AudioMixer& mixer() { return output_->mixer(); }

 private:
  SdlAudioOutput() = default;
  static void callback(void* self, uint8_t* stream, int bytes);

  std::unique_ptr<MixedAudioOutput> output_;
  uint32_t device_ = 0;
  bool started_ = false;
};

}  // namespace gh
