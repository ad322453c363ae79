// Sound through SDL2: the audio device, the mixer and the synthesized clips, as the world's
// AudioOutput. Opened only when a window is (never headless); when no device can be opened the
// game goes on without one and stays silent.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/System.h"

namespace gh {

class World;

class SdlAudioOutput : public AudioOutput, public System {
 public:
  // The output, registered with the world, or nullptr (and a console line) without a device.
  static std::unique_ptr<SdlAudioOutput> open(World& world);
  ~SdlAudioOutput() override;

  void playOneShot(const AudioSource& source, const std::string& clip, float volume) override;
  void startLoop(const AudioSource& source) override;
  void stopLoop(const AudioSource& source) override;
  void setListenerVolume(float volume) override { mixer_->setMasterVolume(volume); }
  float listenerVolume() const override { return mixer_->masterVolume(); }

  // Follows the volume and pitch of the sources that are sounding (the engine's pitch).
  void endFrame(World&) override;
  // A minimised game is silent.
  void setPaused(bool paused);
  AudioMixer& mixer() { return *mixer_; }

 private:
  explicit SdlAudioOutput(World& world) : world_(world) {}
  static void callback(void* self, uint8_t* stream, int bytes);

  World& world_;
  SoundBank bank_;
  std::unique_ptr<AudioMixer> mixer_;
  uint32_t device_ = 0;
  bool started_ = false;
  std::map<const AudioSource*, AudioMixer::VoiceId> sounding_;
};

}  // namespace gh
