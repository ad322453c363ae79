// The base of every behaviour the game attaches to objects.
//
// Lifecycle, while the object is active in the hierarchy:
//   awake        once, when the object is first active (even if the component is disabled)
//   onEnable     each time the component becomes enabled and active
//   start        once, before the component's first update
//   fixedUpdate  every physics step (1/60 s of scaled time; none while time stands still)
//   update       every frame, whatever the time scale
//   lateUpdate   every frame, after all updates (cameras)
//   onDisable    each time it stops being enabled and active (also before destruction)
//   onDestroy    once, when it is destroyed, if it ever woke
// A component of an inactive object gets none of these and no trigger notifications.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace gh {

class FieldFaults;
class GameObject;
class Transform;
class World;
struct ComponentClass;
struct OpArg;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The registered class of this component, or nullptr for an unregistered one.
  const ComponentClass* componentClass() const;
  const std::string& className() const;
  // Runs the class's check of its data (see ComponentClass::check) and logs each fault as
  // "object PATH, CLASS, field NAME: what". Scene loading checks what it builds; this is for
  // components that code makes, at their awake.
  void logDataFaults() const;

  // Schedules the named operation of this component after delaySeconds of scaled time.
  // Scheduling again adds another call; nothing cancels one; it runs even while the object is
  // inactive; it is dropped if the component is destroyed first.
  void invoke(std::string_view operation, double delaySeconds);
  // Calls the named operation now; false (and a console line) if the class has no such operation.
  bool callOperation(std::string_view operation, const OpArg& arg);
  // Runs routine up to its first wait now, then resumes it after each wait. It is dropped when
  // this component is destroyed.
  void startRoutine(std::string name, Routine routine);

  template <class T>
  T* getComponent() const;

  // Trigger notifications, sent to the components of both objects when their volumes begin or
  // stop overlapping.
  virtual void onTriggerEnter(GameObject& other) {}
  virtual void onTriggerExit(GameObject& other) {}

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // These three do nothing here and note that they were called: the world stops calling a phase
  // that a component's class leaves alone, and once all three are, leaves it out of its frames.
  virtual void fixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
  virtual void update() { idlePhases_ |= kIdleUpdate; }
  virtual void lateUpdate() { idlePhases_ |= kIdleLateUpdate; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // For components with no fixedUpdate, update or lateUpdate of their own (colliders, meshes,
  // markers): call it in the constructor to keep them out of the per-frame lists. A city has
  // thousands of them, and a headless mission runs hundreds of frames a second.
  void skipFrames() { framesWanted_ = false; }

 private:
  friend class World;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  mutable const ComponentClass* class_ = nullptr;
  uint64_t sequence_ = 0;  // creation order, which is also the order of frames among equals
  int startOrder_ = 0;     // from the class: lower starts and updates first
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // onEnable has run and onDisable has not
  bool inFrameList_ = false;
  bool framesWanted_ = true;
  bool destroyPending_ = false;
  static constexpr uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4, kIdleAlways = 7;
  uint8_t idlePhases_ = 0;  // the phases whose calls were found to do nothing
};

}  // namespace gh

#include "engine/core/GameObject.h"

namespace gh {
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
}  // namespace gh
