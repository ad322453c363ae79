// A sound emitter on an object: plays named clips once at a volume, or its own clip, looping or
// not. Clips are named ("click", "success", "siren", ...) and made by the audio system at
// start-up. Without an audio device, or headless, sources still keep their state and every play
// is written to the trace, so runs and tests can see what would have been heard.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
  // A sound of the world (an engine, a siren, a crash) is heard from where its object stands:
  // at full volume within minDistance of the listener, falling off with the distance beyond,
  // silent past maxDistance. Others (music, the interface's sounds) are heard the same anywhere.
  bool spatial = false;
  float minDistance = 8;
  float maxDistance = 120;

  void playOneShot(const std::string& clipName, float volumeScale = 1);
  void play();
  // Plays its own clip from that many seconds in (music resumed where it was left).
  void playFrom(double seconds);
  void stop();
  // Seconds into its own clip that it has played, while it plays (0 without an audio output).
  double playbackTime() const;
  bool isPlaying() const { return playing_; }
  // The clip is one the sound bank has.
  void checkFields(FieldFaults& faults) const;
  // The share of its volume heard by a listener at that position (1 for a source not spatial).
  float falloffAt(Vec3 listener) const;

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
  // The same from a place in the clip; outputs that cannot start part-way start at the beginning.
  virtual void startLoopAt(const AudioSource& source, double seconds) { startLoop(source); }
  virtual double playbackTime(const AudioSource& source) const { return 0; }
  virtual void stopLoop(const AudioSource& source) = 0;
  // The global listener volume, 0..1, over everything heard; outputs that cannot turn it
  // down keep the default.
  virtual void setListenerVolume(float volume) {}
  virtual float listenerVolume() const { return 1; }
  // Where the player hears from (the camera that draws the world); without one, nothing falls
  // off with distance.
  virtual void setListenerPosition(std::optional<Vec3> position) {}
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
