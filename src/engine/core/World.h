// The running game world: the loaded scenes, the clocks, the frame, delayed calls and routines.
//
// A frame runs in this order:
//   input (systems' beginFrame)
//   starts that are due
//   fixed steps: components' fixedUpdate, then systems' fixedStep (physics, trigger notifications)
//   starts that are due (lower start order first), then updates
//   delayed calls that are due, then routines whose wait is over
//   late updates
//   scene load requests (systems' afterLateUpdate)
//   deferred destruction
//   render (systems' endFrame)
//
// Everything runs on one thread; nothing here locks.
#pragma once

#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace gh {

class World {
 public:
  explicit World(const ComponentRegistry& registry);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const ComponentRegistry& registry() const { return registry_; }
  Console& console() { return console_; }
  Trace& trace() { return trace_; }
  // Writes a trace event stamped with the current time and frame.
  void traceEvent(std::string_view kind, std::string_view path = {}, std::string_view detail = {});

  // --- Time
  const Time& time() const { return time_; }
  void setTimeScale(double scale);
  // Runs one frame of dt unscaled seconds.
  void frame(double dt);

  // --- Scenes and objects
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Replaces the active scene: the old one's objects are torn down (objects marked to survive
  // live on), then the new one's objects wake in file order.
  void replaceScene(std::unique_ptr<Scene> scene);
  // A new, active object in the active scene (or under parent); it wakes at once.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Puts an object built detached (by the scene loader, say) into the world under parent or as
  // a root of the active scene, and wakes it.
  GameObject& attach(std::shared_ptr<GameObject> object, GameObject* parent = nullptr);
  // Moves a root object to the scene of objects that survive scene loads.
  void dontDestroyOnLoad(GameObject& object);
  // The first active object with that name in the loaded scenes (active scene first).
  GameObject* find(std::string_view name) const;
  // Destruction happens at the end of the frame, children and components with it.
  void destroy(GameObject& object);
  void destroy(Component& component);

  // --- Delayed calls and routines (normally reached through Component)
  void invoke(Component& component, std::string_view operation, double delaySeconds);
  void startRoutine(Component& component, std::string name, Routine routine);
  size_t pendingDelayedCalls() const { return delayed_.size(); }
  size_t runningRoutines() const { return routines_.size(); }
  // The named routine of the component runs its remaining steps at once, in this frame's
  // routine phase, as though each wait were over (a skipped cutscene); false if none runs.
  bool hurryRoutine(const Component& component, std::string_view name);

  // --- Systems and services
  void addSystem(System& system) { systems_.push_back(&system); }
  void removeSystem(System& system) { std::erase(systems_, &system); }
  // A service may be read-only (setService<const Catalogue>); it is then read the same way.
  template <class T>
  void setService(T* service) {
    void* const kept = const_cast<void*>(static_cast<const void*>(service));
    for (Service& s : services_)
      if (*s.type == typeid(T)) {
        s.service = kept;
        return;
      }
    services_.push_back({&typeid(T), kept});
  }
  // Asked for thousands of times a frame: a look along a short list, by the class's address
  // first, beats hashing the class's name.
  template <class T>
  T* service() const {
    const std::type_info& type = typeid(T);
    for (const Service& s : services_)
      if (s.type == &type) return static_cast<T*>(s.service);
    for (const Service& s : services_)
      if (*s.type == type) return static_cast<T*>(s.service);
    return nullptr;
  }

  // --- Moved objects: each object whose local pose or parent changed since the last take, once.
  // For systems that keep their own copy of poses (physics' static colliders), so that what did
  // not move is never looked at. The pointers are for comparing only: an object may be gone.
  void noteMoved(GameObject& object);
  // Changes whenever any pose or parent changes: world poses worked out since stay good until then.
  uint64_t poseEpoch() const { return poseEpoch_; }
  void posesChanged() { ++poseEpoch_; }
  // Changes whenever an object or a component comes or goes or an object changes parent: what
  // was found among an object's children holds while it stays the same.
  uint64_t structureEpoch() const { return structureEpoch_; }
  void structureChanged() { ++structureEpoch_; }
  // A new name for a world pose worked out (Transform).
  uint64_t nextPoseStamp() { return ++poseStamps_; }
  std::vector<const GameObject*> takeMoved();

  // --- Used by GameObject and Component
  void componentAdded(GameObject& object, Component& component);
  void objectActivated(GameObject& object);
  void objectDeactivated(GameObject& object);
  void componentEnabledChanged(Component& component);
  void placeInScene(GameObject& object, Scene* scene);

 private:
  struct DelayedCall {
    double due;
    uint64_t sequence;
    std::weak_ptr<Component> target;
    std::string operation;
    bool operator>(const DelayedCall& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
  };
  struct RunningRoutine {
    std::weak_ptr<Component> owner;
    std::string name;
    Routine routine;
    double due = 0;
    uint64_t resumeFrame = 0;
    bool hurried = false;
  };

  static bool framesBefore(const Component* a, const Component* b);
  void wake(Component& c);
  void enable(Component& c);
  void disable(Component& c);
  void runFixedSteps();
  void runStarts();
  void runDelayedCalls();
  void runRoutines();
  void scheduleNextStep(RunningRoutine& r);
  void mergeFrameList();
  // Calls one phase (update, say) of every live component in the frame list that has one.
  void runPhase(void (Component::*phase)(), uint8_t idleMark);
  void runDestruction();
  // Tears down objects that are leaving the world, then lets them go.
  void release(std::vector<std::shared_ptr<GameObject>> objects);
  void tearDown(GameObject& object);

  const ComponentRegistry& registry_;
  Console console_;
  Trace trace_;
  Time time_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;

  uint64_t nextSequence_ = 1;
  std::vector<const GameObject*> moved_;
  uint32_t moveMark_ = 1;
  uint64_t poseEpoch_ = 1;
  uint64_t poseStamps_ = 0;
  uint64_t structureEpoch_ = 1;
  // Components that get frames, ordered by (start order, creation). Entries whose component
  // stopped being live are skipped and swept at the next phase boundary.
  std::vector<Component*> frameList_;
  std::vector<Component*> frameListAdds_;
  bool frameListDirty_ = false;
  std::vector<std::weak_ptr<Component>> pendingStarts_;

  std::priority_queue<DelayedCall, std::vector<DelayedCall>, std::greater<>> delayed_;
  uint64_t nextCallSequence_ = 1;
  std::vector<RunningRoutine> routines_;

  std::vector<std::weak_ptr<GameObject>> destroyObjects_;
  std::vector<std::weak_ptr<Component>> destroyComponents_;

  std::vector<System*> systems_;
  struct Service {
    const std::type_info* type;
    void* service;
  };
  std::vector<Service> services_;
};

}  // namespace gh
