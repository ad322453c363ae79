/*
 * Walks a canvas's object tree depth first and records a node for each element that is shown.
 * Rectangle, alpha and pointer blocking are passed down by value, so siblings cannot affect each
 * other. The canvas object gets its node first, and its children then go through the recursive
 * step.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"

namespace gh {

namespace {

void place(GameObject& o, const UiRect& parentRect, float parentAlpha, bool parentBlocks, CanvasLayout& out) {
  // Returning here drops the whole subtree, since children are only reached through their parent.
  if (!o.activeInHierarchy()) return;
  // A canvas inside a canvas is a screen of its own, laid out and sorted by itself.
  if (const Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) return;
  UiNode node{&o, parentRect, parentAlpha, parentBlocks};
  if (const RectTransform* rt = o.getComponent<RectTransform>())
    node.rect = rt->place(parentRect, Vec2(o.transform().localScale()));
  for (const CanvasGroup* g : o.getComponents<CanvasGroup>()) {
    if (!g->isActiveAndEnabled()) continue;
    // Groups apply in component order. With 0.5 inherited and a group alpha of 0.5 the node gets
    // 0.25, or 0.5 if the group ignores its parents.
    node.alpha = (g->ignoreParentGroups ? 1.0f : node.alpha) * g->alpha;
    node.blocksRaycasts = (g->ignoreParentGroups || node.blocksRaycasts) && g->blocksRaycasts;
  }
  out.nodes.push_back(node);
  const GridLayout* grid = o.getComponent<GridLayout>();
  if (grid && !grid->enabled()) grid = nullptr;
  // Only active children take a cell: with the second of three inactive, count is 2 and the third
  // gets index 1.
  int count = 0;
  if (grid)
    for (const auto& child : o.children()) count += child->activeSelf();
  int index = 0;
  for (const auto& child : o.children()) {
    const UiRect within = grid && child->activeSelf() ? grid->cell(node.rect, index++, count) : node.rect;
    place(*child, within, node.alpha, node.blocksRaycasts, out);
  }
}

}  // namespace

const UiNode* CanvasLayout::find(const GameObject* object) const {
  for (const UiNode& n : nodes)
    if (n.object == object) return &n;
  return nullptr;
}

CanvasLayout layoutCanvas(Canvas& canvas, Vec2 screenSize) {
  CanvasLayout out;
  out.canvas = &canvas;
  out.scale = canvas.scaleFor(screenSize);
  out.root = {Vec2(0), screenSize / out.scale};
  // The canvas object itself covers the screen whatever its own rectangle says.
  GameObject& root = canvas.gameObject();
  UiNode node{&root, out.root, 1, true};
  for (const CanvasGroup* g : root.getComponents<CanvasGroup>())
    if (g->isActiveAndEnabled()) node.alpha *= g->alpha, node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
  out.nodes.push_back(node);
  // Starts at the children because place() would return at once on the root's own enabled canvas.
  for (const auto& child : root.children()) place(*child, out.root, node.alpha, node.blocksRaycasts, out);
  return out;
}

}  // namespace gh
