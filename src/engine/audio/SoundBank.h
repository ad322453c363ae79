// A game's sounds, synthesized rather than loaded, by the recipes the game registers
// (SoundRecipes). Loops end exactly where they begin, so they repeat without a seam; a looping
// engine's pitch is the source's pitch, which the vehicle sets from its speed.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundRecipes.h"

namespace gh {

// Synthesizing the game's clips takes some 50 ms: a window that opens with sound makes them on a worker
// once its first frame is up, and hears them when they are done; tests and tools make them at
// once.
class SoundBank {
 public:
  using Clips = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;
  enum class Synthesis { Now, Later };

  // No recipes: no clips.
  explicit SoundBank(const SoundRecipes* recipes, Synthesis when = Synthesis::Now);
  // Later: starts making them on a worker (once; the clips are found when they are done).
  void startMaking();
  // Whether the clips are made.
  bool ready() const;
  // The clip of that name, or nullptr (also while the clips are being made).
  std::shared_ptr<const AudioClip> find(std::string_view name) const;
  // Every clip, waiting for them if need be.
  const Clips& clips() const;

 private:
  const SoundRecipes* recipes_;
  mutable std::future<Clips> making_;
  mutable Clips clips_;
  mutable bool made_;
};

}  // namespace gh
