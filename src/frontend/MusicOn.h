// The background music object's guard: the first music object made lives across every scene
// load, and each later copy (a scene entered again brings its own) removes itself at once, before
// its audio source can make a sound, so the music plays on without a break or a restart.
//
// MusicOn never starts or stops the sound itself: the object's audio source (clip, loop, volume)
// is scene data, and the main menu's music buttons switch that source on and off.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace gh {

class AudioSource;
class ComponentRegistry;

class MusicOn : public Component {
 public:
  // The surviving music component, or nullptr before the first one exists.
  static MusicOn* Instance();
  // Its audio source, which the music buttons act on.
  AudioSource* music() const;

  static void describe(ComponentRegistry& registry);

 protected:
  void awake() override;

 private:
  static std::weak_ptr<Component> instance;
};

}  // namespace gh
