/*
 * Turns queued pointer events into held buttons, clicks and named input values, and answers where
 * laid-out elements lie on the screen. poll drains the queue through handle, which presses and
 * releases pointers, and then lets contribute feed the pointers still down into the frame. Hit
 * tests and rectangle queries lay the canvases out afresh through layouts, so they follow the
 * current screen size. Pointers refer to their control weakly, so one destroyed under a finger
 * just stops driving input.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/KeyHint.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchDragArea.h"
#include "engine/ui/TouchStick.h"

namespace gh {

namespace {

// An element that fails this lets the point fall through to what lies beneath it in hitTest.
bool takesHits(const GameObject& o) {
  for (const Image* i : o.getComponents<Image>())
    if (i->isActiveAndEnabled() && i->raycastTarget) return true;
  for (const Text* t : o.getComponents<Text>())
    if (t->isActiveAndEnabled() && t->raycastTarget) return true;
  return false;
}

// The button or touch control that an element belongs to: on it or on an ancestor.
Component* controlOf(GameObject* o) {
  // A null element skips the loop, so a miss from hitTest can be passed straight in.
  for (; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      Component* p = c.get();
      if (!p->isActiveAndEnabled()) continue;
      if (dynamic_cast<Button*>(p) || dynamic_cast<TouchStick*>(p) || dynamic_cast<TouchButton*>(p) ||
          dynamic_cast<TouchDragArea*>(p))
        return p;
    }
    // Tested after the components, so a control on the canvas object itself still counts but
    // nothing above it does.
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  world_.setService<UiSystem>(this);
  for (const Scene* scene : {&world_.activeScene(), &world_.persistentScene()})
    scene->forEachObject([&](GameObject& o) {
      for (Canvas* c : o.getComponents<Canvas>())
        if (c->isActiveAndEnabled()) canvases.add(c);
    });
}

UiSystem::~UiSystem() {
  // Another UiSystem may have registered since; its registration must survive this one.
  if (world_.service<UiSystem>() == this) world_.setService<UiSystem>(nullptr);
}

void UiSystem::pointerDown(int id, Vec2 position) { events_.push_back({Event::Down, id, position}); }
void UiSystem::pointerMove(int id, Vec2 position) { events_.push_back({Event::Move, id, position}); }
void UiSystem::pointerUp(int id, Vec2 position) { events_.push_back({Event::Up, id, position}); }

std::vector<CanvasLayout> UiSystem::layouts() const {
  std::vector<Canvas*> sorted = canvases.items();
  // Stable, so canvases with equal orders keep their order in the live set and hitTest, walking
  // backwards, settles ties the same way as this list.
  std::stable_sort(sorted.begin(), sorted.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<CanvasLayout> out;
  out.reserve(sorted.size());
  for (Canvas* c : sorted) out.push_back(layoutCanvas(*c, screen_));
  return out;
}

std::optional<UiSystem::OnScreen> UiSystem::onScreen(const GameObject& object) const {
  for (const CanvasLayout& layout : layouts())
    if (const UiNode* node = layout.find(&object)) {
      // Nodes are in reference units from the bottom left, so the flip makes max.y the top edge:
      // with h 720 and s 2, a node from y 10 to 30 comes out from 660 to 700.
      const float s = layout.scale, h = screen_.y;
      return OnScreen{{{node->rect.min.x * s, h - node->rect.max.y * s}, {node->rect.max.x * s, h - node->rect.min.y * s}}, s};
    }
  return std::nullopt;
}

namespace {

// A control that can be pressed, shown: a button, a touch button or stick, not a drag area.
bool isControlShown(const UiNode& n) {
  const Component* c = controlOf(n.object);
  // controlOf climbs to ancestors, so the owner must be this very object; otherwise a label inside
  // a button would count as a second control.
  return n.alpha > 0 && c && &c->gameObject() == n.object && !dynamic_cast<const TouchDragArea*>(c);
}

// An element read at a glance: one marked KeepClear, or a control's key badge.
bool isReadAtAGlance(const UiNode& n) {
  const GameObject* parent = n.object->parent();
  // The badge is known by its object name: renaming it drops it from keptClear.
  const bool badge = parent && parent->getComponent<KeyHint>() && n.object->name() == "Badge";
  return n.alpha > 0 && (badge || n.object->getComponent<KeepClear>());
}

}  // namespace

std::vector<UiRect> UiSystem::controlsShown() const {
  std::vector<UiRect> out;
  for (const CanvasLayout& layout : layouts())
    for (const UiNode& n : layout.nodes)
      if (isControlShown(n)) out.push_back({n.rect.min * layout.scale, n.rect.max * layout.scale});
  return out;
}

std::vector<UiRect> UiSystem::keptClear() const {
  std::vector<UiRect> out;
  for (const CanvasLayout& layout : layouts())
    for (const UiNode& n : layout.nodes)
      if (isControlShown(n) || isReadAtAGlance(n)) out.push_back({n.rect.min * layout.scale, n.rect.max * layout.scale});
  return out;
}

GameObject* UiSystem::hitTest(Vec2 screen) const {
  const std::vector<CanvasLayout> all = layouts();
  // Both walks go backwards, so the last in order is hit first. The point is converted per canvas
  // because each has its own scale.
  for (auto layout = all.rbegin(); layout != all.rend(); ++layout) {
    const Vec2 p = layout->toCanvas(screen, screen_);
    for (auto n = layout->nodes.rbegin(); n != layout->nodes.rend(); ++n)
      if (n->blocksRaycasts && n->rect.contains(p) && takesHits(*n->object)) return n->object;
  }
  return nullptr;
}

bool UiSystem::pointerCaptured(int id) const {
  // A pointer that went down on no control holds an empty reference, which also counts as expired,
  // so it is not captured.
  for (const Pointer& p : pointers_)
    if (p.id == id) return !p.control.expired();
  return false;
}

UiSystem::Pointer* UiSystem::pointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void UiSystem::press(Pointer& p) {
  // An element that takes the hit but has no control ends the press here; nothing it covers is
  // tried.
  Component* control = controlOf(hitTest(p.position));
  if (!control || !CanvasGroup::allowsInteraction(control->gameObject())) return;
  if (auto* b = dynamic_cast<Button*>(control)) {
    if (!b->canBePressed()) return;
    b->held = true;
  }
  p.control = control->weak_from_this();
  // Remember where the control sits, so that a stick measures from its own centre.
  for (const CanvasLayout& layout : layouts())
    if (const UiNode* n = layout.find(&control->gameObject())) {
      // Set at the press and left alone while held; contribute subtracts this centre after
      // dividing by the same scale.
      p.centre = n->rect.centre();
      p.scale = layout.scale;
    }
}

void UiSystem::release(Pointer& p) {
  auto control = p.control.lock();
  // Let go before the click runs, so code reached from press no longer finds this pointer
  // captured. The locked copy keeps the control alive until the end.
  p.control.reset();
  if (!control) return;
  if (auto* b = dynamic_cast<Button*>(control.get())) {
    b->held = false;
    // A click: the pointer came up over the same button.
    if (controlOf(hitTest(p.position)) == b) b->press();
  }
  if (auto* s = dynamic_cast<TouchStick*>(control.get())) s->showValue(Vec2(0));
}

void UiSystem::handle(const Event& e) {
  Pointer* p = pointer(e.id);
  switch (e.kind) {
    case Event::Down:
      if (!p) p = &pointers_.emplace_back(Pointer{e.id, e.position, e.position, {}, {}, 1, false});
      // previous starts level with position, so a drag area is not fed the jump from an earlier
      // touch.
      p->position = p->previous = e.position;
      press(*p);
      break;
    case Event::Move:
      // previous stays where the last poll left it, so several moves in one frame add up to one
      // delta. A pointer that is not down has no entry and its moves are dropped.
      if (p) p->position = e.position;
      break;
    case Event::Up:
      if (!p) break;
      p->position = e.position;
      // Must read the control before release clears it. A pointer that has already contributed has
      // had its frame of input and is not repeated as a tap.
      if (!p->contributed && dynamic_cast<TouchButton*>(p->control.lock().get())) taps_.push_back(p->control);
      release(*p);
      std::erase_if(pointers_, [&](const Pointer& q) { return q.id == e.id; });
      break;
  }
}

void UiSystem::contribute(Pointer& p, InputFrame& frame) {
  auto control = p.control.lock();
  if (!control) return;
  if (!control->isActiveAndEnabled() || !CanvasGroup::allowsInteraction(control->gameObject())) {
    // The control went away under the finger (the player got into the vehicle, a popup opened).
    if (auto* s = dynamic_cast<TouchStick*>(control.get())) s->showValue(Vec2(0));
    if (auto* b = dynamic_cast<Button*>(control.get())) b->held = false;
    // With the reference gone, the later Up finds no control and makes no click, even if the
    // button is back by then.
    p.control.reset();
    return;
  }
  // Pointer positions run down from the top, layouts up from the bottom, so y is flipped before
  // the two are compared.
  const Vec2 at(p.position.x, screen_.y - p.position.y);
  const Vec2 before(p.previous.x, screen_.y - p.previous.y);
  if (auto* s = dynamic_cast<TouchStick*>(control.get())) {
    // On a screen 720 high at scale 2, a finger at (300, 520) becomes (300, 200), then (150, 100);
    // with the centre at (100, 100) the stick is given (50, 0).
    const Vec2 v = s->valueFor(at / p.scale - p.centre);
    frame.axis(s->horizontalAxis, v.x);
    frame.axis(s->verticalAxis, v.y);
    s->showValue(v);
  } else if (auto* b = dynamic_cast<TouchButton*>(control.get())) {
    if (!b->button.empty()) frame.button(b->button, true);
    if (!b->axis.empty()) frame.axis(b->axis, b->value);
  } else if (auto* d = dynamic_cast<TouchDragArea*>(control.get())) {
    // Measured in reference units: a drag of 20 pixels at scale 2 with sensitivity 0.5 adds 10 *
    // 0.5 = 5.
    const Vec2 delta = (at - before) / p.scale * d->sensitivity;
    frame.axis(d->xAxis, delta.x);
    frame.axis(d->yAxis, delta.y);
  }
}

void UiSystem::poll(InputFrame& frame) {
  // Handled one by one: a quick tap that goes down and up within a frame still presses.
  std::vector<Event> events = std::move(events_);
  // A moved-from vector has no promised content. Emptying the queue before handling also leaves
  // events queued by a button's action for the next poll.
  events_.clear();
  for (const Event& e : events) handle(e);
  // A tap that came and went has already left pointers_, so a Down among the events counts as
  // touch use too.
  frame.use(InputDevice::Touch, !pointers_.empty() || std::any_of(events.begin(), events.end(), [](const Event& e) {
                                  return e.kind == Event::Down;
                                }));
  for (Pointer& p : pointers_) {
    contribute(p, frame);
    p.contributed = true;
    // Only after contribute has used the old value for its delta.
    p.previous = p.position;
  }
  for (const auto& tap : taps_) {
    // Only touch buttons get into taps_, and their branch of contribute reads neither position,
    // centre nor scale, so blanks will do.
    Pointer once{-1, {}, {}, tap, {}, 1, false};
    contribute(once, frame);
  }
  taps_.clear();
}

}  // namespace gh
