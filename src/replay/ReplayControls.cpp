/*
 * Builds the bar of a watched replay and turns presses into changes of one ReplaySpeed. A button
 * reaches Slower, PlayPause or Faster by the operation name registered in describe, while follow
 * calls the same three from the input state. Each of them changes speed_ and then calls show,
 * which rewrites the labels, so the text keeps up whichever way the press came.
 */
#include "replay/ReplayControls.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gh {

namespace {

const Vec4 kBar{0.06f, 0.08f, 0.11f, 0.82f};
const Vec4 kKey{1, 1, 1, 0.16f};
const Vec4 kPale{1, 1, 1, 0.7f};

// The label copies its owner's size, so o must already have a RectTransform.
Text& words(GameObject& o, std::string line, float size, Vec4 colour) {
  GameObject& label = uiElement(o, "Label", Vec2(0.5f), Vec2(0), o.getComponent<RectTransform>()->sizeDelta);
  auto& t = label.addComponent<Text>();
  t.text = std::move(line);
  t.fontSize = size;
  t.color = colour;
  return t;
}

// Returns the caption so that the caller can change it later. The object's name is also its first
// caption, while the operation is given apart: the button named Pause calls PlayPause.
Text& button(GameObject& bar, GameObject& controls, std::string name, float x, float width, std::string operation) {
  GameObject& o = uiElement(bar, std::move(name), Vec2(0.5f), Vec2(x, 16), Vec2(width, 60));
  auto& back = o.addComponent<Image>();
  back.color = kKey;
  back.sprite = "roundrect";
  auto& b = o.addComponent<Button>();
  b.target = controls.ref();
  // This name and the operation below must match those registered in describe.
  b.targetComponent = "ReplayControls";
  b.operation = std::move(operation);
  return words(o, o.name(), 28, Vec4(1));
}

// Down now and not in the previous device state, so a key kept down counts once and does not run
// through the speeds.
bool wentDown(const Input& input, Key key) {
  return input.devices().keys[size_t(key)] && !input.previousDevices().keys[size_t(key)];
}

}  // namespace

ReplayControls& ReplayControls::create(World& world) {
  GameObject& root = world.createObject(kPath);
  world.dontDestroyOnLoad(root);
  // Built switched off, so that every element wakes with its fields already set.
  root.setActive(false);
  // Above the game and its advertising; under the notices, which may say why the replay ended.
  root.addComponent<Canvas>().sortingOrder = AdOverlay::kSortingOrder + 50;
  auto& rect = root.addComponent<RectTransform>();
  rect.anchorMin = Vec2(0);
  rect.anchorMax = Vec2(1);
  rect.sizeDelta = Vec2(0);
  // A clear sheet over the whole screen: a touch meant for the game reaches nothing.
  root.addComponent<Image>().color = Vec4(0);
  ReplayControls& controls = root.addComponent<ReplayControls>();

  GameObject& bar = uiElement(root, "Bar", Vec2(0.5f, 0), Vec2(0, 16), Vec2(560, 110));
  auto& plate = bar.addComponent<Image>();
  plate.color = kBar;
  plate.sprite = "roundrect";
  button(bar, root, "Slower", -195, 130, "Slower");
  controls.pauseText_ = &button(bar, root, "Pause", -50, 140, "PlayPause");
  button(bar, root, "Faster", 95, 130, "Faster");
  controls.speedText_ = &words(uiElement(bar, "Speed", Vec2(0.5f), Vec2(215, 16), Vec2(110, 60)), {}, 28, Vec4(1, 0.85f, 0.3f, 1));
  words(uiElement(bar, "Keys", Vec2(0.5f), Vec2(0, -36), Vec2(540, 30)), "Space or A: pause  \u00b7  arrows or d-pad: speed", 20, kPale);
  // The speed label was built with an empty text; this fills it in before the tree is switched on.
  controls.show();
  root.setActive(true);
  return controls;
}

// The three tests are independent: keys that go down together each take effect, in this order.
void ReplayControls::follow(const Input& input) {
  if (wentDown(input, Key::Submit)) PlayPause();
  if (wentDown(input, Key::Left)) Slower();
  if (wentDown(input, Key::Right)) Faster();
}

void ReplayControls::Slower() {
  speed_.slower();
  show();
}

void ReplayControls::PlayPause() {
  speed_.togglePause();
  show();
}

void ReplayControls::Faster() {
  speed_.faster();
  show();
}

// The button names what the next press will do, so it reads Play while paused. Both pointers are
// null until create sets them.
void ReplayControls::show() {
  if (pauseText_) pauseText_->text = speed_.paused() ? "Play" : "Pause";
  if (speedText_) speedText_->text = speed_.paused() ? "Paused" : speed_.label();
}

void ReplayControls::describe(ComponentRegistry& registry) {
  registry.add<ReplayControls>("ReplayControls")
      .op("Slower", &ReplayControls::Slower)
      .op("PlayPause", &ReplayControls::PlayPause)
      .op("Faster", &ReplayControls::Faster);
}

}  // namespace gh
