// Keeps a group of a screen's own information (the coin balance, a title, the row of buttons at
// the top) clear of the advertising banners. When a banner shown at the top of the screen lies
// over any element of the group where the layout puts it, the whole group moves down below the
// banner, and back when the banner goes; a banner at the bottom pushes it up the same way. The
// group moves as one, so that what sits together on a screen stays together on every screen
// size, and with the advertisements off the screen keeps the layout it was drawn with.
//
// A group that sits under something the banners push along (the minimap) follows it instead:
// with `follow` set to that corner, it moves down by as much as the banners there reach.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class ComponentRegistry;
struct CanvasLayout;
struct UiRect;

class ClearOfBanners : public Component {
 public:
  float gap = 8;       // reference units left between a banner and the group
  std::string follow;  // "topRight", "topLeft": move down as far as the banners at that corner reach

  static void describe(ComponentRegistry& registry);

 protected:
  void lateUpdate() override;

 private:
  // Pixels the group must move down (up when below 0) to be clear of the banners.
  float clearance(const std::vector<CanvasLayout>& layouts, const UiRect& home, float scale, float h) const;
  float followed(const std::vector<CanvasLayout>& layouts) const;
  bool placed_ = false;
  Vec2 home_{0};     // the group's anchored position as the layout has it
  float moved_ = 0;  // reference units it stands moved down by (up when below 0)
};

}  // namespace gh
