/*
 * Makes the clips by running each recipe, at once or on a worker, and finds them by name. A
 * worker's result is moved in by the first ready or clips call that finds it; these const methods
 * change shared members without a lock, so they belong to one thread.
 */
#include "engine/audio/SoundBank.h"

#include <chrono>

namespace gh {

namespace {
SoundBank::Clips synthesizeAll(const SoundRecipes* recipes) {
  SoundBank::Clips clips;
  if (recipes)
    for (const SoundRecipes::Recipe& r : recipes->all()) clips[r.name] = r.make();
  return clips;
}
}  // namespace

SoundBank::SoundBank(const SoundRecipes* recipes, Synthesis when) : recipes_(recipes), made_(when == Synthesis::Now) {
  if (made_) clips_ = synthesizeAll(recipes_);
}

void SoundBank::startMaking() {
  // The worker reads the recipes through a pointer, so they must stay alive and unchanged until it
  // is done.
  if (!made_ && !making_.valid()) making_ = std::async(std::launch::async, synthesizeAll, recipes_);
}

bool SoundBank::ready() const {
  if (making_.valid() && making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    clips_ = making_.get();
    made_ = true;
  }
  return made_;
}

std::shared_ptr<const AudioClip> SoundBank::find(std::string_view name) const {
  if (!ready()) return nullptr;
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

const SoundBank::Clips& SoundBank::clips() const {
  if (!made_ && !making_.valid()) clips_ = synthesizeAll(recipes_);
  if (making_.valid()) clips_ = making_.get();
  made_ = true;
  return clips_;
}

}  // namespace gh
