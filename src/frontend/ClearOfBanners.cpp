/*
 * Shifts a group of interface elements vertically so that banners do not cover it. Each late
 * update measures the group's drawn bounds from the canvas layouts, takes off the shift already
 * applied to find where the group would lie unmoved, and asks clearance or followed how many
 * pixels it has to move. That distance, turned back into canvas units, sets both moved_ and the
 * anchored position, and the next frame's measurement relies on those two agreeing.
 */
#include "frontend/ClearOfBanners.h"

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace gh {

namespace {

// The scale travels with the rectangle because distances are worked out in pixels but applied in
// the units of the group's canvas.
struct Placed {
  UiRect rect;  // screen pixels, y down
  float scale = 1;
};

// Where an object is laid out this frame, among the layouts of every canvas.
std::optional<Placed> placed(const std::vector<CanvasLayout>& layouts, const GameObject& o, float screenHeight) {
  for (const CanvasLayout& layout : layouts)
    if (const UiNode* n = layout.find(&o)) {
      // Layout rectangles have y up, so the flip makes the upper edge the smaller y. At scale 2 on
      // a screen 1000 high, y from 400 to 450 becomes 100 to 200.
      const float s = layout.scale;
      return Placed{{{n->rect.min.x * s, screenHeight - n->rect.max.y * s}, {n->rect.max.x * s, screenHeight - n->rect.min.y * s}}, s};
    }
  return std::nullopt;
}

// Strict comparisons: rectangles that only share an edge do not overlap.
bool overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The rectangle round everything of the group that draws (images and texts).
void gather(const std::vector<CanvasLayout>& layouts, const GameObject& o, float h, std::optional<Placed>& group) {
  if (o.getComponent<Image>() || o.getComponent<Text>())
    if (auto p = placed(layouts, o, h)) {
      if (group) {
        group->rect.min = glm::min(group->rect.min, p->rect.min);
        group->rect.max = glm::max(group->rect.max, p->rect.max);
      } else {
        // The first element found also gives the group its scale; later ones only widen the
        // rectangle, so the group is taken to lie on one canvas.
        group = p;
      }
    }
  for (const auto& child : o.children())
    if (child->activeSelf()) gather(layouts, *child, h, group);
}

}  // namespace

void ClearOfBanners::lateUpdate() {
  const UiSystem* ui = world().service<UiSystem>();
  auto* rect = getComponent<RectTransform>();
  if (!ui || !rect) return;
  // Taken once, before the first shift; read again later, it would include the shift and the group
  // would drift.
  if (!placed_) home_ = rect->anchoredPosition, placed_ = true;
  const std::vector<CanvasLayout> layouts = ui->layouts();
  const float h = ui->screenSize().y;
  std::optional<Placed> group;
  gather(layouts, gameObject(), h, group);
  if (!group) return;
  // Where the group would lie at home: it stands moved by moved_ now.
  UiRect home = group->rect;
  // Without this, a group that had just cleared a banner would no longer overlap it and would jump
  // back on the next frame.
  home.min.y -= moved_ * group->scale;
  home.max.y -= moved_ * group->scale;

  const float need = follow.empty() ? clearance(layouts, home, group->scale, h) : followed(layouts);
  moved_ = need / group->scale;
  rect->anchoredPosition = home_ - Vec2(0, moved_);
}

float ClearOfBanners::clearance(const std::vector<CanvasLayout>& layouts, const UiRect& home, float scale, float h) const {
  float need = 0;
  const GameObject* banners = world().persistentScene().findPath(AdOverlay::kBannersPath);
  if (!banners) return 0;
  for (const auto& banner : banners->children()) {
    if (!banner->activeInHierarchy()) continue;
    const auto b = placed(layouts, *banner, h);
    if (!b || !overlap(home, b->rect)) continue;
    // A banner centred in the upper half pushes down. With its lower edge at 120, a gap of 8 at
    // scale 2 and the group's top at 100, need is 120 + 16 - 100 = 36 pixels.
    if (b->rect.centre().y < h / 2)
      need = std::max(need, b->rect.max.y + gap * scale - home.min.y);
    else
      need = std::min(need, b->rect.min.y - gap * scale - home.max.y);
  }
  return need;
}

// The banners' reach is in their own canvas's units; in pixels it is what the minimap moves by.
float ClearOfBanners::followed(const std::vector<CanvasLayout>& layouts) const {
  const ScreenCorner corner = follow == "topLeft" ? ScreenCorner::TopLeft : ScreenCorner::TopRight;
  const GameObject* banners = world().persistentScene().findPath(AdOverlay::kBannersPath);
  const float reach = AdOverlay::bannerReach(world(), corner);
  if (!banners || reach <= 0) return 0;
  // The banners object carries a canvas of its own, whose scale turns the reach into pixels.
  for (const CanvasLayout& layout : layouts)
    if (layout.canvas && &layout.canvas->gameObject() == banners) return reach * layout.scale;
  return 0;
}

void ClearOfBanners::describe(ComponentRegistry& registry) {
  registry.add<ClearOfBanners>("ClearOfBanners").field("gap", &ClearOfBanners::gap).field("follow", &ClearOfBanners::follow);
}

}  // namespace gh
