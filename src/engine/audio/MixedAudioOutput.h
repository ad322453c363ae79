// The game's sound as the world's AudioOutput, mixed in software from the synthesized clips: the
// sources' plays become mixer voices, and each frame the sounding voices follow their sources'
// volume and pitch (the engine's). While the game is paused (time scale 0) its loops fall
// silent and music is ducked to half; a muted output (a window without focus) is silent. Every
// one of these changes fades.
//
// It makes no sound itself: SdlAudioOutput feeds its mix to the audio device, and tests pull the
// mix frame by frame to hear what a player would.
#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/System.h"

namespace gh {

class World;

class MixedAudioOutput : public AudioOutput, public System {
 public:
  // Registers itself with the world as the AudioOutput service and as a system.
  MixedAudioOutput(World& world, int outputRate);
  ~MixedAudioOutput() override;

  void playOneShot(const AudioSource& source, const std::string& clip, float volume) override;
  void startLoop(const AudioSource& source) override;
  void stopLoop(const AudioSource& source) override;
  void setListenerVolume(float volume) override;
  float listenerVolume() const override { return listener_; }
  void setPlayerVolumes(float music, float effects) override;
  void setMuted(bool muted);

  void endFrame(World&) override;
  AudioMixer& mixer() { return mixer_; }

 private:
  World& world_;
  SoundBank bank_;
  AudioMixer mixer_;
  float listener_ = 1;
  float music_ = 1, effects_ = 1;  // the player's
  bool muted_ = false;
  std::map<const AudioSource*, AudioMixer::VoiceId> sounding_;
};

}  // namespace gh
