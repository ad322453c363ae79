// The game's sound as the world's AudioOutput, mixed in software from the synthesized clips: the
// sources' plays become mixer voices, and each frame the sounding voices follow their sources'
// volume and pitch (the engine's). While the game is paused (time scale 0) its loops fall
// silent and music is ducked to half; the world's sounds fall off with their distance from the
// listener; a muted output (a window without focus) is silent. Every
// one of these changes fades.
//
// It makes no sound itself: SdlAudioOutput feeds its mix to the audio device, and tests pull the
// mix frame by frame to hear what a player would.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/System.h"

namespace gh {

class World;

class MixedAudioOutput : public AudioOutput, public System {
 public:
  // Registers itself with the world as the AudioOutput service and as a system, and plays the
  // clips of the world's SoundRecipes (none without them). With clips made later (makeClips),
  // loops asked for before they are done start when they are; one-shots are lost.
  MixedAudioOutput(World& world, int outputRate, SoundBank::Synthesis clips = SoundBank::Synthesis::Now);
  void makeClips() { bank_.startMaking(); }
  ~MixedAudioOutput() override;

  void playOneShot(const AudioSource& source, const std::string& clip, float volume) override;
  void startLoop(const AudioSource& source) override;
  void startLoopAt(const AudioSource& source, double seconds) override;
  double playbackTime(const AudioSource& source) const override;
  void stopLoop(const AudioSource& source) override;
  void setListenerVolume(float volume) override;
  float listenerVolume() const override { return listener_; }
  void setPlayerVolumes(float music, float effects) override;
  void setMuted(bool muted);
  void setListenerPosition(std::optional<Vec3> position) override { listenerAt_ = position; }

  void endFrame(World&) override;
  AudioMixer& mixer() { return mixer_; }

 private:
  World& world_;
  SoundBank bank_;
  AudioMixer mixer_;
  float listener_ = 1;
  float music_ = 1, effects_ = 1;  // the player's
  bool muted_ = false;
  std::optional<Vec3> listenerAt_;
  float heardVolume(const AudioSource& source, float volume) const;
  std::map<const AudioSource*, AudioMixer::VoiceId> sounding_;
  std::vector<const AudioSource*> waiting_;  // loops asked for before the clips were made
};

}  // namespace gh
