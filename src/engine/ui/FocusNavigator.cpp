#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiSystem.h"

namespace gh {

namespace {

// The scope a button answers to: the nearest one on it or above it, up to its canvas.
FocusScope* scopeOf(GameObject* o) {
  for (; o; o = o->parent()) {
    for (FocusScope* s : o->getComponents<FocusScope>())
      if (s->isActiveAndEnabled()) return s;
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

Button* buttonOn(const Ref<GameObject>& o) { return o ? o->getComponent<Button>() : nullptr; }

}  // namespace

FocusNavigator::FocusNavigator(World& world, UiSystem& ui) : world_(world), ui_(ui) {
  world_.addSystem(*this);
  world_.setService<FocusNavigator>(this);
  for (const Scene* scene : {&world_.activeScene(), &world_.persistentScene()})
    scene->forEachObject([&](GameObject& o) {
      for (FocusScope* s : o.getComponents<FocusScope>())
        if (s->isActiveAndEnabled()) scopes.add(s);
    });
}

FocusNavigator::~FocusNavigator() {
  mark(nullptr, false);
  world_.removeSystem(*this);
  if (world_.service<FocusNavigator>() == this) world_.setService<FocusNavigator>(nullptr);
}

Button* FocusNavigator::focused() const { return static_cast<Button*>(focused_.lock().get()); }

// The topmost scope with something to press, and its pressable buttons in drawing order.
FocusNavigator::Listening FocusNavigator::listening() const {
  Listening best;
  if (scopes.items().empty()) return best;
  for (const CanvasLayout& layout : ui_.layouts()) {
    std::vector<Listening> found;  // per scope on this canvas, in the order they are drawn
    for (const UiNode& n : layout.nodes) {
      Button* b = n.object->getComponent<Button>();
      if (!b || !b->canBePressed()) continue;
      FocusScope* s = scopeOf(n.object);
      if (!s) continue;
      Listening* l = nullptr;
      for (Listening& f : found)
        if (f.scope == s) l = &f;
      if (!l) l = &found.emplace_back(Listening{s, {}});
      if (s->focusable) l->targets.push_back({b, n.rect.centre() * layout.scale});
    }
    for (Listening& f : found) {
      const Button* cancel = buttonOn(f.scope->cancelButton);
      if (!f.targets.empty() || (cancel && cancel->canBePressed())) best = std::move(f);
    }
  }
  return best;
}

// The focus stays where the player put it; until the player moves it, it goes to the scope's first
// focus as soon as that can be pressed (the menu's play button appears a little after the menu).
void FocusNavigator::settleFocus(const Listening& l) {
  Button* now = focused();
  Button* first = buttonOn(l.scope->firstFocus);
  for (const Target& t : l.targets)
    if (t.button == now && (moved_ || now == first)) return;
  Button* chosen = l.targets.empty() || waitingForFirst(l) ? nullptr : l.targets.front().button;
  for (const Target& t : l.targets)
    if (t.button == first) chosen = first;
  focused_ = chosen ? chosen->weak_from_this() : std::weak_ptr<Component>();
}

bool FocusNavigator::waitingForFirst(const Listening& l) const {
  const Button* first = buttonOn(l.scope->firstFocus);
  return l.scope->waitForFirstFocus && !moved_ && !(first && first->canBePressed());
}

// To the nearest button whose centre lies that way, favouring those straight ahead.
void FocusNavigator::move(const Listening& l, Vec2 direction) {
  Button* now = focused();
  const Target* from = nullptr;
  for (const Target& t : l.targets)
    if (t.button == now) from = &t;
  if (!from) {
    // Nothing focused yet (the first focus is still to come): the arrow enters the screen.
    if (!l.targets.empty()) focused_ = l.targets.front().button->weak_from_this();
    moved_ = true;
    return;
  }
  const Target* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Target& t : l.targets) {
    const Vec2 d = t.centre - from->centre;
    const float along = glm::dot(d, direction);
    if (t.button == now || along <= 1) continue;
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = &t;
  }
  if (best) focused_ = best->button->weak_from_this();
  moved_ = true;
}

void FocusNavigator::step(const Listening& l, int by) {
  if (l.targets.empty()) return;
  const int n = int(l.targets.size());
  int at = by > 0 ? -1 : 0;  // from nothing: the first, or backwards the last
  for (int i = 0; i < n; ++i)
    if (l.targets[size_t(i)].button == focused()) at = i;
  focused_ = l.targets[size_t(((at + by) % n + n) % n)].button->weak_from_this();
  moved_ = true;
}

void FocusNavigator::mark(Button* button, bool visible) {
  if (auto previous = marked_.lock()) static_cast<Button*>(previous.get())->focused = false;
  marked_.reset();
  if (!button || !visible) return;
  button->focused = true;
  marked_ = button->weak_from_this();
}

bool FocusNavigator::pressedOrRepeated(const Input& input, Key key, double dt) {
  const int i = int(key) - int(Key::Up);
  if (!input.getKey(key)) {
    heldFor_[i] = 0;
    return false;
  }
  if (input.getKeyDown(key)) {
    heldFor_[i] = 0;
    nextRepeat_[i] = kRepeatDelay;
    return true;
  }
  heldFor_[i] += dt;
  if (heldFor_[i] < nextRepeat_[i]) return false;
  nextRepeat_[i] += kRepeatInterval;
  return true;
}

void FocusNavigator::beginFrame(World& world) {
  const Input* input = world.service<Input>();
  const Listening l = listening();
  if (!l.scope || !input) {
    focused_.reset();
    mark(nullptr, false);
    scope_ = nullptr;
    return;
  }
  if (l.scope != scope_) moved_ = false;
  scope_ = l.scope;
  settleFocus(l);
  const double dt = world.time().unscaledDeltaTime;
  // While the screen's first button is still to come, the keys move nothing: an arrow or Tab
  // pressed then (a second key meant for the splash, say) would put the focus on the button
  // beside it and keep it there once the first one has come.
  const bool waiting = waitingForFirst(l);
  const std::pair<Key, Vec2> directions[] = {{Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
  for (const auto& [key, direction] : directions)
    if (pressedOrRepeated(*input, key, dt) && !waiting) move(l, direction);
  if (input->getKeyDown(Key::Tab) && !waiting) step(l, input->getKey(Key::LeftShift) ? -1 : 1);
  mark(focused(), l.scope->markFocus);
  if (input->getKeyDown(Key::Submit) || (l.scope->anyKeyPresses && input->getKeyDown(Key::Any)))
    if (Button* b = focused()) b->press();
  if (input->getKeyDown(Key::Escape))
    if (Button* cancel = buttonOn(l.scope->cancelButton)) cancel->press();
}

}  // namespace gh
