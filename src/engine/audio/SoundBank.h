// The game's sounds, synthesized rather than loaded: a button click, the success fanfare, the fail
// tune, a crash, the siren and engine loops, footsteps, coins landing, an unlock and a music loop.
//
// Names: click, success, fail, crash, accident (what follows a crash: a horn stuck on), siren,
// engine, engineLoad, footstep, coin, unlock, music, thud (a car braking into something), handoff
// (a patient taken in at the door).
// Loops (siren, engine, engineLoad, music) end exactly where they begin, so they repeat without a seam; the
// engine's pitch is the source's pitch, which the vehicle sets from its speed.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"

namespace gh {

// Synthesizing every clip takes some 50 ms: a window that opens with sound makes them on a worker
// once its first frame is up, and hears them when they are done; tests and tools make them at
// once.
class SoundBank {
 public:
  using Clips = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;
  enum class Synthesis { Now, Later };

  explicit SoundBank(Synthesis when = Synthesis::Now);
  // Later: starts making them on a worker (once; the clips are found when they are done).
  void startMaking();
  // Whether the clips are made.
  bool ready() const;
  // The clip of that name, or nullptr (also while the clips are being made).
  std::shared_ptr<const AudioClip> find(std::string_view name) const;
  // Every clip, waiting for them if need be.
  const Clips& clips() const;
  // Whether a clip of that name exists, known without synthesizing any (for checking scenes).
  static bool knows(std::string_view name);

 private:
  mutable std::future<Clips> making_;
  mutable Clips clips_;
  mutable bool made_;
};

}  // namespace gh
