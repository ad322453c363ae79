// A sound emitter on an object: plays named clips once at a volume, or its own clip, looping or
// not. Clips are named ("click", "success", "siren", ...) and made by the audio system at
// start-up. Without an audio device, or headless, sources still keep their state and every play
// is written to the trace, so runs and tests can see what would have been heard.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class World;

class AudioSource : public Component {
 public:
  std::string clip;        // the source's own clip, for play()
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  // A loop of the game (an engine, a siren) falls silent while the game is paused; music, which
  // clears this, is only ducked.
  bool pausesWithGame = true;

  void playOneShot(const std::string& clipName, float volumeScale = 1);
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // The clip is one the sound bank has.
  void checkFields(FieldFaults& faults) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool playing_ = false;
};

// What actually makes the sound; the audio system provides one as a world service.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void playOneShot(const AudioSource& source, const std::string& clip, float volume) = 0;
  virtual void startLoop(const AudioSource& source) = 0;  // plays source.clip; loops if source.loop
  virtual void stopLoop(const AudioSource& source) = 0;
  // The global listener volume, 0..1, over everything heard; outputs that cannot turn it
  // down keep the default.
  virtual void setListenerVolume(float volume) {}
  virtual float listenerVolume() const { return 1; }
  // The player's own volumes, 0..1: the music's, and the effects' (one-shots and the game's
  // loops), over whatever the game does with them.
  virtual void setPlayerVolumes(float music, float effects) {}
};

// The global listener volume. Without an audio output (headless) the change is only traced.
class AudioListener {
 public:
  static void setVolume(World& world, float volume);
  static float volume(const World& world);
  // The player's music and effects volumes (settings), 0..1. Headless, only traced.
  static void setPlayerVolumes(World& world, float music, float effects);
};

}  // namespace gh
