/*
 * Links a component to its owner, its world and its registered class, and hands delayed calls and
 * routines to the world. The class is looked up by the object's dynamic type; the name, the data
 * check and the operations come from it, so an unregistered component has a placeholder name, no
 * check and no operations.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace gh {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag has already changed when the world is told; without an owner there is no world to
  // tell.
  if (owner_) world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

const ComponentClass* Component::componentClass() const {
  // A class that is not found is not remembered, so the next call looks again.
  if (!class_) class_ = world().registry().find(std::type_index(typeid(*this)));
  return class_;
}

const std::string& Component::className() const {
  static const std::string unregistered = "(unregistered component)";
  const ComponentClass* c = componentClass();
  return c ? c->name : unregistered;
}

void Component::logDataFaults() const {
  const ComponentClass* c = componentClass();
  if (!c || !c->check) return;
  // Adds the object's path and class to each fault that the check reports, and logs it rather than
  // stopping.
  struct Log : FieldFaults {
    const Component& self;
    explicit Log(const Component& s) : self(s) {}
    void fault(std::string_view field, std::string what) override {
      self.world().console().log("object " + self.gameObject().path() + ", " + self.className() + ", field " +
                                 std::string(field) + ": " + what);
    }
  } log(*this);
  c->check(*this, log);
}

void Component::invoke(std::string_view operation, double delaySeconds) { world().invoke(*this, operation, delaySeconds); }

bool Component::callOperation(std::string_view operation, const OpArg& arg) {
  const ComponentClass* c = componentClass();
  const Operation* op = c ? c->operation(operation) : nullptr;
  // An unknown name is logged and answered with false, so the caller can go on.
  if (!op) {
    world().console().log("no operation " + std::string(operation) + " on " + className() + " of " + owner_->path());
    return false;
  }
  op->call(*this, arg);
  return true;
}

void Component::startRoutine(std::string name, Routine routine) { world().startRoutine(*this, std::move(name), std::move(routine)); }

}  // namespace gh
