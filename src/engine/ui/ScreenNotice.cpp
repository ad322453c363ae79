/*
 * Shows one line of text over the screen for a set time. The first show builds a canvas that
 * outlives scene loads, and later ones find it again and reuse it. Each show sets the text and a
 * deadline, update hides the notice once that passes, and dismiss hides it sooner.
 */
#include "engine/ui/ScreenNotice.h"

#include "engine/core/World.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gh {

namespace {

RectTransform& rect(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  auto& r = o.addComponent<RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = Vec2(0.5f, 0);
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

ScreenNotice& notices(World& world) {
  // Looked up by name in the persistent scene, so the root's name and this path must stay the
  // same, or each call would build another canvas.
  if (GameObject* root = world.persistentScene().findPath("Notices"))
    if (auto* n = root->getComponent<ScreenNotice>()) return *n;
  GameObject& root = world.createObject("Notices");
  world.dontDestroyOnLoad(root);
  root.addComponent<Canvas>().sortingOrder = AdOverlay::kSortingOrder + 100;
  rect(root, Vec2(0), Vec2(1), Vec2(0), Vec2(0)).pivot = Vec2(0.5f);
  GameObject& notice = world.createObject("Notice", &root);
  // Only this child is switched on and off; the root, which carries the component that counts the
  // time, is left active.
  notice.setActive(false);
  // Across the middle, under the top of the screen's readouts and over the controls along its
  // foot and sides, on a wide screen and an upright phone alike: a line never hides a control.
  rect(notice, Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -350), Vec2(540, 96)).pivot = Vec2(0.5f, 1);
  auto& back = notice.addComponent<Image>();
  back.color = Vec4(0.1f, 0.12f, 0.16f, 0.92f);
  back.raycastTarget = false;
  GameObject& line = world.createObject("Line", &notice);
  // Stretched over the plate with a margin: 540 x 96 leaves 508 x 80, 16 in from each side and 8
  // from top and foot.
  rect(line, Vec2(0), Vec2(1), Vec2(0, 8), Vec2(-32, -16));
  auto& text = line.addComponent<Text>();
  text.fontSize = 26;
  auto& n = root.addComponent<ScreenNotice>();
  return n;
}

}  // namespace

void ScreenNotice::show(World& world, const std::string& line) {
  ScreenNotice& n = notices(world);
  n.notice_ = n.gameObject().findChild("Notice");
  n.text_ = n.notice_->findChild("Line")->getComponent<Text>();
  n.text_->text = line;
  // Unscaled time, so slowing or stopping the game's clock does not hold the notice up. A new line
  // shown early replaces the old one and starts the wait afresh.
  n.until_ = world.time().unscaledTime + kSeconds;
  n.notice_->setActive(true);
}

void ScreenNotice::dismiss(World& world) {
  if (GameObject* notice = world.persistentScene().findPath(kPath)) notice->setActive(false);
}

void ScreenNotice::update() {
  // notice_ is unset until show has filled it in.
  if (notice_ && notice_->activeSelf() && world().time().unscaledTime >= until_) notice_->setActive(false);
}

}  // namespace gh
