/*
 * Builds the advertisement objects once and afterwards only changes their fields and switches them
 * on or off. create() makes two canvases that outlive scene loads and the hidden full-screen slot;
 * addBanner() then adds hidden slots to the banner canvas. Pointers to the changing parts are kept
 * in members, so the show functions write to them directly and rely on those objects staying
 * alive. A pressed button names an operation of this component, which passes it to onClose, onSkip
 * or onOpen; nothing is hidden by the press itself, so the owner's callback has to do that.
 */
#include "engine/ui/AdOverlay.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gh {

namespace {

const Vec4 kBackdrop{0.04f, 0.06f, 0.09f, 0.94f};
const Vec4 kInk{0.1f, 0.12f, 0.16f, 1};
const Vec4 kPale{1, 1, 1, 0.82f};
const Vec4 kPlayed{1, 0.78f, 0.2f, 1};

GameObject& element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  return uiElement(parent, std::move(name), anchor, position, size);
}

// An element that fills its parent.
GameObject& filling(GameObject& parent, std::string name) {
  // The element starts centred with no size; moving its anchors to the parent's opposite corners
  // then stretches it, with the zero size adding nothing.
  GameObject& o = element(parent, std::move(name), Vec2(0.5f), Vec2(0), Vec2(0));
  auto* r = o.getComponent<RectTransform>();
  r->anchorMin = Vec2(0);
  r->anchorMax = Vec2(1);
  return o;
}

// Hits are off by default, so pictures laid over a button, such as a banner's icon, do not claim
// the touch meant for the card below.
Image& image(GameObject& o, Vec4 colour, std::string sprite = {}, bool takesHits = false) {
  auto& i = o.addComponent<Image>();
  i.color = colour;
  i.sprite = std::move(sprite);
  i.raycastTarget = takesHits;
  return i;
}

Text& text(GameObject& o, std::string words, float size, Vec4 colour, std::string alignment = "center") {
  auto& t = o.addComponent<Text>();
  t.text = std::move(words);
  t.fontSize = size;
  t.color = colour;
  t.alignment = std::move(alignment);
  return t;
}

// The press is bound by name, not by function pointer: the component and operation strings must
// match those registered in describeAdOverlay. The argument matters only to openAd, which receives
// it as the slot.
void button(GameObject& o, GameObject& overlay, std::string operation, int argument = 0) {
  auto& b = o.addComponent<Button>();
  b.target = overlay.ref();
  b.targetComponent = "AdOverlay";
  b.operation = std::move(operation);
  b.argument = argument;
}

// Anchors run from 0 to 1 with y upwards, so the top corners have y = 1.
Vec2 cornerAnchor(ScreenCorner c) {
  switch (c) {
    case ScreenCorner::TopLeft: return {0, 1};
    case ScreenCorner::TopRight: return {1, 1};
    case ScreenCorner::BottomLeft: return {0, 0};
    case ScreenCorner::BottomRight: return {1, 0};
  }
  // Reached only with a value outside the enumerators; it gives every path a result.
  return {1, 1};
}

// Accepts null and leaves an object alone when its own flag already has the wanted value, so
// repeated calls, such as those during a video, cause no needless switching.
void setActive(GameObject* o, bool active) {
  if (o && o->activeSelf() != active) o->setActive(active);
}

// A canvas over the whole screen, at the root of the objects that survive scene loads.
GameObject& screenCanvas(World& world, std::string name, int sortingOrder) {
  GameObject& root = world.createObject(std::move(name));
  world.dontDestroyOnLoad(root);
  root.addComponent<Canvas>().sortingOrder = sortingOrder;
  auto& rect = root.addComponent<RectTransform>();
  rect.anchorMin = Vec2(0);
  rect.anchorMax = Vec2(1);
  rect.sizeDelta = Vec2(0);
  return root;
}

}  // namespace

AdOverlay& AdOverlay::create(World& world) {
  // The banners get order 1000 and the full-screen canvas 1001, which puts the latter on top.
  GameObject& banners = screenCanvas(world, kBannersPath, kSortingOrder);
  GameObject& root = screenCanvas(world, "HouseAds", kSortingOrder + 1);
  // Built switched off, so that every element wakes with its fields already set.
  root.setActive(false);
  AdOverlay& overlay = root.addComponent<AdOverlay>();
  overlay.bannerCanvas_ = &banners;

  // The full-screen slot: a backdrop that keeps every touch off the game, the card in the middle.
  GameObject& full = filling(root, "FullScreen");
  overlay.fullScreen_ = &full;
  // The slot has its own switch, so turning the root on at the end of create() still shows nothing
  // until showFullScreen().
  full.setActive(false);
  // The game behind it need not move on: it is shown as it was when the advertisement came.
  image(full, kBackdrop, {}, true).freezesBehind = true;
  text(element(full, "Label", Vec2(0, 1), Vec2(24, -20), Vec2(320, 36)), "Advertisement", 24, kPale, "left");

  GameObject& card = element(full, "Card", Vec2(0.5f), Vec2(0, 10), Vec2(560, 440));
  overlay.fullCard_.face = &image(card, Vec4(1), {}, true);
  GameObject& plate = element(card, "IconPlate", Vec2(0.5f), Vec2(0, 120), Vec2(150, 150));
  image(plate, Vec4(1, 1, 1, 0.2f), "circle");
  overlay.fullCard_.icon = &image(element(plate, "Icon", Vec2(0.5f), Vec2(0), Vec2(100, 100)), Vec4(1), "star");
  overlay.fullCard_.title = &text(element(card, "Title", Vec2(0.5f), Vec2(0, 5), Vec2(520, 60)), {}, 44, Vec4(1));
  overlay.fullCard_.line = &text(element(card, "Line", Vec2(0.5f), Vec2(0, -62), Vec2(500, 70)), {}, 26, kPale);
  GameObject& action = element(card, "Action", Vec2(0.5f), Vec2(0, -158), Vec2(280, 72));
  overlay.action_ = &action;
  image(action, Vec4(1), {}, true);
  // -1 marks the full-screen card, since banner slots count up from 0.
  button(action, root, "openAd", -1);
  text(filling(action, "Label"), {}, 30, kInk);

  // Made 14 high with no width, then anchored from the left edge to the right one, so it spans any
  // screen width.
  GameObject& bar = element(full, "Bar", Vec2(0.5f, 0), Vec2(0), Vec2(0, 14));
  bar.getComponent<RectTransform>()->anchorMin = Vec2(0, 0);
  bar.getComponent<RectTransform>()->anchorMax = Vec2(1, 0);
  overlay.bar_ = &bar;
  image(bar, Vec4(1, 1, 1, 0.25f));
  Image& played = image(filling(bar, "Played"), kPlayed);
  // The filled share is set through fillAmount, from 0 for nothing played to 1 for the whole bar.
  played.fillMethod = "horizontal";
  overlay.played_ = &played;
  // Above the bar, clear of the buttons in the top corner.
  overlay.countdown_ = &text(element(full, "Countdown", Vec2(0, 0), Vec2(24, 30), Vec2(360, 44)), {}, 28, kPale, "left");

  GameObject& close = element(full, "Close", Vec2(1, 1), Vec2(-20, -20), Vec2(76, 76));
  overlay.close_ = &close;
  image(close, Vec4(0.96f, 0.96f, 0.96f, 1), "circle", true);
  button(close, root, "closeAd");
  text(filling(close, "Label"), "\u00d7", 58, kInk);

  // Skip sits in the same corner as Close, so the two must not be shown together;
  // showVideoProgress() sees to that.
  GameObject& skip = element(full, "Skip", Vec2(1, 1), Vec2(-20, -20), Vec2(190, 64));
  overlay.skip_ = &skip;
  image(skip, Vec4(0, 0, 0, 0.6f), {}, true);
  button(skip, root, "skipAd");
  overlay.skipLabel_ = &text(filling(skip, "Label"), "Skip \u00d7", 30, Vec4(1));

  // Everything is built and every member pointer set by now, so the elements can wake.
  root.setActive(true);
  return overlay;
}

// Sets every part that differs between advertisements, including what an earlier video left
// behind, and switches the slot on last so that no stale content appears.
void AdOverlay::showFullScreen(const AdCard& card, bool video) {
  fullCard_.face->color = card.colour;
  fullCard_.icon->sprite = card.icon;
  fullCard_.title->text = card.title;
  fullCard_.line->text = card.line;
  action_->getComponentInChildren<Text>(true)->text = card.action;
  action_->getComponent<Image>()->color = Vec4(1);
  // The button reverses the card's colours: a white face with the label in the card's own colour,
  // replacing the dark ink given in create().
  action_->getComponentInChildren<Text>(true)->color = card.colour;
  setActive(action_, !card.action.empty());
  setActive(bar_, video);
  // An interstitial can be closed at once. A video starts with neither Close nor Skip and gets
  // them through showVideoProgress().
  setActive(close_, !video);
  setActive(skip_, false);
  countdown_->text.clear();
  played_->fillAmount = 0;
  setActive(fullScreen_, true);
}

void AdOverlay::showVideoProgress(float played, const std::string& countdown, bool skippable, bool closable) {
  played_->fillAmount = played;
  countdown_->text = countdown;
  // Close wins when both flags are true, because the two buttons share a place.
  setActive(skip_, skippable && !closable);
  setActive(close_, closable);
}

void AdOverlay::hideFullScreen() { setActive(fullScreen_, false); }
bool AdOverlay::fullScreenShown() const { return fullScreen_->activeSelf(); }

int AdOverlay::addBanner(Vec2 size, ScreenCorner corner) {
  // Slots are never removed, so the count before adding is a lasting index into banners_ and also
  // the N in the object's name.
  const int slot = int(banners_.size());
  const Vec2 anchor = cornerAnchor(corner);
  // The offset points from the corner into the screen: the top right anchor (1, 1) gives (-8, -8),
  // the bottom left (0, 0) gives (8, 8).
  const Vec2 inset((anchor.x > 0 ? -1 : 1) * kBannerInset, (anchor.y > 0 ? -1 : 1) * kBannerInset);
  GameObject& banner = element(*bannerCanvas_, "Banner" + std::to_string(slot), anchor, inset, size);
  banner.setActive(false);
  GameObject& card = filling(banner, "Card");
  CardParts parts;
  parts.face = &image(card, Vec4(1), {}, true);
  // The target is the object holding this component, not the banner canvas, which has no
  // AdOverlay. The slot number comes back through openAd.
  button(card, gameObject(), "openAd", slot);
  // A strip (the standard banner) puts the icon at its left; a block (the medium rectangle) on top.
  const bool strip = size.y * 3 < size.x;
  // A 320 by 50 banner is a strip, as 150 < 320, and gets an icon of 34. A 300 by 250 one is a
  // block, as 750 is not below 300, and gets 90.
  const float iconSize = strip ? size.y - 16 : size.y * 0.36f;
  // In the 320 by 50 strip x is -160 + 8 + 17 = -135, which leaves 8 units between the icon's
  // plate and the left edge.
  const Vec2 iconAt = strip ? Vec2(-size.x / 2 + 8 + iconSize / 2, 0) : Vec2(0, size.y * 0.22f);
  GameObject& plate = element(card, "IconPlate", Vec2(0.5f), iconAt, Vec2(iconSize));
  image(plate, Vec4(1, 1, 1, 0.2f), "circle");
  parts.icon = &image(element(plate, "Icon", Vec2(0.5f), Vec2(0), Vec2(iconSize * 0.68f)), Vec4(1), "star");
  if (strip) {
    // The 24 covers the 8 before the icon and a gap of 16 after it. At 320 by 50 the text starts
    // at 58 and is 252 wide, with 10 spare at the right.
    const float textLeft = iconSize + 24, width = size.x - textLeft - 10;
    parts.title = &text(element(card, "Title", Vec2(0, 0.5f), Vec2(textLeft, size.y * 0.18f), Vec2(width, size.y * 0.42f)),
                        {}, size.y * 0.36f, Vec4(1), "left");
    parts.line = &text(element(card, "Line", Vec2(0, 0.5f), Vec2(textLeft, -size.y * 0.2f), Vec2(width, size.y * 0.36f)),
                       {}, size.y * 0.26f, kPale, "left");
  } else {
    // Block text scales with the height: at 250 the title's size is 32.5 and the line's 22.5.
    parts.title = &text(element(card, "Title", Vec2(0.5f), Vec2(0, -size.y * 0.08f), Vec2(size.x - 20, size.y * 0.16f)), {},
                        size.y * 0.13f, Vec4(1));
    parts.line = &text(element(card, "Line", Vec2(0.5f), Vec2(0, -size.y * 0.3f), Vec2(size.x - 28, size.y * 0.26f)), {},
                       size.y * 0.09f, kPale);
  }
  text(element(card, "Tag", Vec2(0, 1), Vec2(4, -2), Vec2(40, 20)), "Ad", 16, kPale, "left");
  // The height is kept for bannerReach(). The parts are pointers, so they stay right when the
  // vector grows and moves its entries.
  banners_.push_back({&banner, parts, corner, size.y});
  return slot;
}

void AdOverlay::showBanner(int slot, const AdCard& card) {
  // at() throws std::out_of_range for a slot that addBanner() did not return; a negative one
  // becomes a huge index and fails the same way.
  auto& [banner, parts, corner, height] = banners_.at(size_t(slot));
  parts.face->color = card.colour;
  parts.icon->sprite = card.icon;
  parts.title->text = card.title;
  parts.line->text = card.brief.empty() ? card.line : card.brief;
  setActive(banner, true);
}

void AdOverlay::hideBanner(int slot) { setActive(banners_.at(size_t(slot)).object, false); }

float AdOverlay::bannerReach(ScreenCorner corner) const {
  float reach = 0;
  // Takes the largest reach, not the sum, because banners at one corner all start at the same
  // inset. Heights of 50 and 90 give max(58, 98) = 98. A banner under a switched-off parent does
  // not count.
  for (const Banner& b : banners_)
    if (b.corner == corner && b.object->activeInHierarchy()) reach = std::max(reach, b.height + kBannerInset);
  return reach;
}

float AdOverlay::bannerReach(World& world, ScreenCorner corner) {
  // Finds the overlay by the root name given in create(), so the two strings must agree. Without
  // the object or its component the answer is 0.
  const GameObject* root = world.persistentScene().findPath("HouseAds");
  const AdOverlay* overlay = root ? root->getComponent<AdOverlay>() : nullptr;
  return overlay ? overlay->bannerReach(corner) : 0;
}

// This and the next two do nothing while their callback is unset, so a press before the owner has
// assigned them is harmless.
void AdOverlay::closeAd() {
  if (onClose) onClose();
}
void AdOverlay::skipAd() {
  if (onSkip) onSkip();
}
void AdOverlay::openAd(int slot) {
  if (onOpen) onOpen(slot);
}

// These names are what button() stores as text, so renaming one means changing both places.
void describeAdOverlay(ComponentRegistry& registry) {
  registry.add<AdOverlay>("AdOverlay")
      .op("closeAd", &AdOverlay::closeAd)
      .op("skipAd", &AdOverlay::skipAd)
      .op("openAd", &AdOverlay::openAd);
}

}  // namespace gh
