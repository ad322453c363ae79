// Lays out one canvas for a screen: every active element's rectangle in reference units (y up,
// origin bottom left), its alpha and whether it takes pointer hits, in drawing order (parents
// before children, siblings in order). Drawing and pointer handling both work from this.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace gh {

class Canvas;
class GameObject;

struct UiNode {
  GameObject* object;
  UiRect rect;
  float alpha;
  bool blocksRaycasts;
};

struct CanvasLayout {
  Canvas* canvas = nullptr;
  float scale = 1;   // screen pixels per reference unit
  UiRect root;       // the whole screen in reference units
  std::vector<UiNode> nodes;

  // Screen pixels (y down, origin top left) to reference units and back.
  Vec2 toCanvas(Vec2 screen, Vec2 screenSize) const { return Vec2(screen.x, screenSize.y - screen.y) / scale; }
  // The node of object, or nullptr if it is not laid out (inactive, or not on this canvas).
  const UiNode* find(const GameObject* object) const;
};

CanvasLayout layoutCanvas(Canvas& canvas, Vec2 screenSize);

}  // namespace gh
