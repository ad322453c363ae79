/*
 * Looks up a component and its operation by name at each press and calls it with the kind of
 * argument the operation takes. A press first passes canBePressed(), then makes its own call, then
 * those of the other Buttons on the object. checkFields() makes the same lookup without calling,
 * to report wiring that leads nowhere. Nothing found is kept between presses, so a changed target
 * or name counts from the next one.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace gh {

Component* Button::targetComponentObject() const {
  const GameObject* t = target ? target.get() : &gameObject();
  if (!t) return nullptr;
  // The first component with exactly this class name wins; a second one of the same class on the
  // object cannot be reached.
  for (const auto& c : t->components())
    if (c->className() == targetComponent) return c.get();
  return nullptr;
}

void Button::checkFields(FieldFaults& faults) const {
  // A button wired to nothing at all is a label that looks pressable: a choice, not a typo.
  if (targetComponent.empty() && operation.empty()) return;
  Component* c = targetComponentObject();
  if (!c) {
    const GameObject* t = target ? target.get() : &gameObject();
    faults.fault("targetComponent", "no component '" + targetComponent + "' on " + (t ? t->path() : "its target"));
    return;
  }
  if (!c->componentClass() || !c->componentClass()->operation(operation))
    faults.fault("operation", "'" + targetComponent + "' has no operation '" + operation + "'");
}

void Button::awake() { logDataFaults(); }

bool Button::canBePressed() const {
  return isActiveAndEnabled() && interactable && CanvasGroup::allowsInteraction(gameObject());
}

bool Button::press() {
  // The order matters: a button that cannot be pressed calls and logs nothing, and a first call
  // that fails keeps the other Buttons from running.
  if (!canBePressed() || !call()) return false;
  // A button with more than one thing to do carries one Button per call ("reset, then close the
  // popup"): pressing the first calls them all, in order.
  if (gameObject().getComponent<Button>() == this)
    for (Button* next : gameObject().getComponents<Button>())
      if (next != this && next->canBePressed()) next->call();
  // Results of the later calls are dropped: the press counts once the first has gone through.
  return true;
}

bool Button::call() {
  Component* c = targetComponentObject();
  const Operation* op = c && c->componentClass() ? c->componentClass()->operation(operation) : nullptr;
  if (!op) {
    world().console().log("button " + gameObject().path() + ": nothing to call (" + targetComponent + "." + operation + ")");
    return false;
  }
  world().traceEvent("button", gameObject().path(), targetComponent + "." + operation);
  // Stays at its default for an operation that takes neither an integer nor an object.
  OpArg arg;
  if (op->takes == OpArg::Kind::Int) arg = OpArg::of(argument);
  if (op->takes == OpArg::Kind::Object) arg = OpArg::of(objectArgument);
  c->callOperation(operation, arg);
  return true;
}

Vec4 Button::tint() const {
  // Disabled wins over held, so a button switched off under the finger changes to its disabled
  // colour at once.
  if (!interactable || !CanvasGroup::allowsInteraction(gameObject())) return disabledTint;
  return held ? pressedTint : Vec4(1);
}

// The active scene is searched first. The first Button found decides the result, even if its press
// fails.
bool Button::pressAt(World& world, std::string_view path) {
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    if (GameObject* o = scene->findPath(path))
      if (Button* b = o->getComponent<Button>()) return b->press();
  return false;
}

}  // namespace gh
