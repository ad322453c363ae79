/*
 * Keeps a single music object through a static weak reference, which awake sets for the first copy
 * and checks for each later one.
 */
#include "frontend/MusicOn.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

std::weak_ptr<Component> MusicOn::instance;

MusicOn* MusicOn::Instance() {
  auto live = instance.lock();
  // An object already marked for destruction counts as gone, so a new copy can take its place.
  return live && !live->gameObject().destroyPending() ? static_cast<MusicOn*>(live.get()) : nullptr;
}

AudioSource* MusicOn::music() const { return getComponent<AudioSource>(); }

void MusicOn::awake() {
  MusicOn* survivor = Instance();
  if (survivor && survivor != this) {
    // Switched off first, so that the copy's own audio source never starts.
    gameObject().setActive(false);
    world().destroy(gameObject());
    return;
  }
  // The reference is weak, so it does not keep the component alive once its object is gone.
  instance = weak_from_this();
  world().dontDestroyOnLoad(gameObject());
}

void MusicOn::describe(ComponentRegistry& registry) { registry.add<MusicOn>("MusicOn"); }

}  // namespace gh
