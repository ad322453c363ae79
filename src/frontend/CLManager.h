// The level map (scene "LevelSelector"). One button per level, in level order under levelCanvas:
// an open level (number up to "SavedLevel" + 1) shows its own icon, a locked one the lock with
// its overlay (the button's first child) hidden. A completed level also shows its "Done" mark.
//
// Choosing an open level stores it under "Level" and loads the loading screen, which loads the
// mission; a locked one is refused with "Level is Locked", and the player is told which level
// opens it (lockedNotice, for a few seconds) while its button shakes. The Back key (Escape) and the menu
// button lead back to the main menu; reset wipes all progress and builds the map again.
#pragma once

#include <string>
#include <vector>

#include "frontend/MenuSteps.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class CLManager : public Component {
 public:
  static constexpr float kClickVolume = 0.7f;
  static constexpr double kNoticeShown = 2.5;  // unscaled seconds

  int levelID = 0;  // "SavedLevel" when the map was built
  std::string levelKey = "Level";
  std::vector<std::string> levelIcons;  // sprite of each open level, by level index
  std::string lockImage = "lock";
  Ref<GameObject> levelCanvas;  // its children are the level buttons, level 1 first
  std::string ButtonClickSound = "click";
  Ref<GameObject> lockedNotice;  // shown over the map a moment; its child "Text" says which level opens it

  void LevelSelect(int selectedLevel);
  void carSelectionScreen();
  void reset();
  void b_ClickSound();

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  void tellLocked(int selectedLevel);
  menu::BackKey back_;
  double noticeUntil_ = -1;
};

}  // namespace gh
