// The music's mood: on the surviving music object, beside its audio source, it plays the
// missions' calmer tune while a mission runs and the menus' tune everywhere else. The menus'
// tune plays on untouched from screen to screen; after a mission it goes on from where it was left.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class MusicMood : public Component {
 public:
  std::string missionScene = "MainScene";
  std::string missionClip = "music-drive";
  float missionVolume = 0.22f;

  static void describe(ComponentRegistry& registry);

 protected:
  void awake() override;
  void update() override;

 private:
  std::string menuClip_;
  float menuVolume_ = 1;
  double menuAt_ = 0;  // seconds into the menus' tune when a mission began
  std::string scene_;
};

}  // namespace gh
