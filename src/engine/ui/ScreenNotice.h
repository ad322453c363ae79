// A short line for the player across the middle of the screen, over everything else but clear of
// the controls, that goes by itself after a few seconds: for news the game has no screen of its
// own for ("nothing can open this link").
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class Text;

class ScreenNotice : public Component {
 public:
  static constexpr double kSeconds = 4;
  static constexpr const char* kPath = "Notices/Notice";

  // Shows line (replacing one already up) for kSeconds of unscaled time.
  static void show(World& world, const std::string& line);
  // Takes down the line that is up, if any: a screen that covers the game has its own words.
  static void dismiss(World& world);

 protected:
  void update() override;

 private:
  GameObject* notice_ = nullptr;
  Text* text_ = nullptr;
  double until_ = 0;
};

}  // namespace gh
