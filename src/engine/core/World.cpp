/*
 * Runs the game's frame and the life of its objects, from waking to destruction. frame() sets the
 * clocks, then goes through its phases in a fixed order. Work passes between phases in lists:
 * enable() queues components for runStarts and mergeFrameList, destroy() queues for
 * runDestruction. Game code called from here may add, disable or destroy things, so many loops use
 * indexes or lists taken out whole. Frame list entries are raw pointers and must be swept out
 * before their components are freed.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gh {

namespace {
// Scaled time is a sum of frame times; a wait of exactly 2 s must not miss its frame by a rounding.
constexpr double kTimeEpsilon = 1e-9;
// A slow frame runs at most this many physics steps; the rest of the backlog is dropped so that
// one hitch does not snowball into the next frames.
constexpr int kMaxFixedStepsPerFrame = 5;

}  // namespace

// Start and frame order: lower startOrder first, then the order of adding. componentAdded gives
// each component its own sequence, so two different components never tie.
bool World::framesBefore(const Component* a, const Component* b) {
  return a->startOrder_ != b->startOrder_ ? a->startOrder_ < b->startOrder_ : a->sequence_ < b->sequence_;
}

World::World(const ComponentRegistry& registry)
    : registry_(registry), active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  active_->live_ = true;
  persistent_->live_ = true;
  console_.addListener([this](const std::string& line) { traceEvent("console", {}, line); });
}

World::~World() {
  // Routines first: their frames may hold pointers into the objects released below.
  routines_.clear();
  auto roots = active_->roots_;
  auto kept = persistent_->roots_;
  release(std::move(roots));
  release(std::move(kept));
}

void World::noteMoved(GameObject& object) {
  // The pose epoch must advance even for an object already listed; the mark only prevents listing
  // it twice between takeMoved calls.
  posesChanged();
  Transform& t = object.transform();
  if (t.movedMark_ == moveMark_) return;
  t.movedMark_ = moveMark_;
  moved_.push_back(&object);
}

std::vector<const GameObject*> World::takeMoved() {
  ++moveMark_;
  return std::exchange(moved_, {});
}

void World::traceEvent(std::string_view kind, std::string_view path, std::string_view detail) {
  if (!trace_.enabled(kind)) return;
  trace_.write({time_.unscaledTime, time_.frameCount, std::string(kind), std::string(path), std::string(detail)});
}

void World::setTimeScale(double scale) {
  if (time_.timeScale == scale) return;
  time_.timeScale = scale;
  char text[32];
  std::snprintf(text, sizeof text, "%g", scale);
  traceEvent("time-scale", {}, text);
}

// --------------------------------------------------------------------------------------------
// The frame

void World::frame(double dt) {
  // With dt 0.02 and time scale 0.5, scaled time gains 0.01 and unscaled time 0.02. The clocks
  // move first so that everything in the frame reads the same time.
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;

  for (System* s : systems_) s->beginFrame(*this);
  runStarts();  // a component's start comes before its first physics step too
  runFixedSteps();

  // Fixed steps may have woken components, and these must start before their first update.
  runStarts();
  runPhase(&Component::update, Component::kIdleUpdate);

  runDelayedCalls();
  runRoutines();

  runPhase(&Component::lateUpdate, Component::kIdleLateUpdate);

  for (System* s : systems_) s->afterLateUpdate(*this);
  runDestruction();
  for (System* s : systems_) s->endFrame(*this);
}

// At a step of 1/60 s, a frame of 0.04 s runs two steps and carries about 0.0067 s over; a frame
// of 0.2 s holds twelve, runs five and drops the rest.
void World::runFixedSteps() {
  const double step = time_.fixedDeltaTime;
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  while (time_.fixedAccumulator + kTimeEpsilon >= step) {
    if (steps == kMaxFixedStepsPerFrame) {
      time_.fixedAccumulator = 0;
      break;
    }
    runPhase(&Component::fixedUpdate, Component::kIdleFixedUpdate);
    for (System* s : systems_) s->fixedStep(*this, step);
    time_.fixedAccumulator -= step;
    ++steps;
  }
  if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

void World::runStarts() {
  // A start may wake further components (the mission controller activates a level); they start
  // in the same frame, before anyone's first update. The bound stops a start that re-arms itself.
  for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
    std::vector<std::shared_ptr<Component>> due;
    // Taking the list whole sends components woken by these starts to the next round. One disabled
    // meanwhile is dropped here; enable() queues it again, as it has not started.
    for (auto& weak : std::exchange(pendingStarts_, {}))
      if (auto c = weak.lock(); c && !c->started_ && c->enableNotified_) due.push_back(std::move(c));
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return framesBefore(a.get(), b.get()); });
    // A component switched off and on again before its start is queued twice; sorting has put the
    // two entries side by side.
    due.erase(std::unique(due.begin(), due.end()), due.end());
    for (const auto& c : due) {
      if (c->started_ || !c->enableNotified_) continue;
      // Set before the call, so that being switched off and on inside start() does not queue it
      // again.
      c->started_ = true;
      c->start();
    }
  }
}

// Calls one phase on the live, started components in frame order. Those enabled during the phase
// wait in frameListAdds_ for a later merge; those disabled stay listed but are skipped by the
// check.
void World::runPhase(void (Component::*phase)(), uint8_t idleMark) {
  mergeFrameList();
  for (size_t i = 0, n = frameList_.size(); i < n; ++i) {
    Component* c = frameList_[i];
    if (!c->enableNotified_ || !c->started_ || (c->idlePhases_ & idleMark)) continue;
    (c->*phase)();
    if (c->idlePhases_ == Component::kIdleAlways) frameListDirty_ = true;
  }
}

// Keeps frameList_ sorted: sweeps out what has left, then sorts only the additions and merges them
// in. Adding 3 components to 500 sorts 3, not 503.
void World::mergeFrameList() {
  if (frameListDirty_) {
    // Out: components no longer live, and those whose every phase does nothing, for good.
    auto leaves = [](Component* c) {
      if (c->idlePhases_ == Component::kIdleAlways) c->framesWanted_ = false;
      if (c->enableNotified_ && c->framesWanted_) return false;
      // This mark covers both lists. A component disabled and enabled again before the sweep still
      // has it, so it keeps its one entry.
      c->inFrameList_ = false;
      return true;
    };
    std::erase_if(frameList_, leaves);
    std::erase_if(frameListAdds_, leaves);
    frameListDirty_ = false;
  }
  if (frameListAdds_.empty()) return;
  std::sort(frameListAdds_.begin(), frameListAdds_.end(), framesBefore);
  const size_t middle = frameList_.size();
  frameList_.insert(frameList_.end(), frameListAdds_.begin(), frameListAdds_.end());
  frameListAdds_.clear();
  std::inplace_merge(frameList_.begin(), frameList_.begin() + middle, frameList_.end(), framesBefore);
}

// --------------------------------------------------------------------------------------------
// Delayed calls and routines

void World::invoke(Component& component, std::string_view operation, double delaySeconds) {
  delayed_.push({time_.time + std::max(0.0, delaySeconds), nextCallSequence_++, component.weak_from_this(),
                 std::string(operation)});
}

void World::runDelayedCalls() {
  // Calls scheduled while this runs (delay 0 included) wait for the next frame, so a call that
  // schedules itself cannot hold the frame forever.
  const uint64_t scheduledBefore = nextCallSequence_;
  while (!delayed_.empty()) {
    const DelayedCall& top = delayed_.top();
    if (top.due > time_.time + kTimeEpsilon || top.sequence >= scheduledBefore) break;
    // Copied and popped before the call, because the operation may push new calls and so move the
    // entry top refers to.
    DelayedCall call = top;
    delayed_.pop();
    std::shared_ptr<Component> target = call.target.lock();
    // Being disabled does not lose a component its call; being destroyed, or marked for it, does.
    if (!target || target->destroyPending_) continue;
    traceEvent("invoke", target->gameObject().path(), call.operation);
    target->callOperation(call.operation, OpArg::none());
  }
}

// Runs the routine to its first wait at once, inside the caller. One that ends or fails there is
// never stored; any other waits for runRoutines.
void World::startRoutine(Component& component, std::string name, Routine routine) {
  if (!routine.valid()) return;
  traceEvent("routine", component.gameObject().path(), name + " start");
  RunningRoutine r{component.weak_from_this(), std::move(name), std::move(routine)};
  if (!r.routine.step()) {
    if (auto error = r.routine.error()) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        console_.log("routine " + r.name + " failed: " + e.what());
      } catch (...) {
        console_.log("routine " + r.name + " failed");
      }
    }
    return;
  }
  scheduleNextStep(r);
  routines_.push_back(std::move(r));
}

// Makes the component's first unfinished routine of that name due now and has runRoutines step it
// through its remaining waits in one go. One being stepped at the moment has an empty slot, counts
// as done and is passed over.
bool World::hurryRoutine(const Component& component, std::string_view name) {
  for (RunningRoutine& r : routines_) {
    if (r.owner.lock().get() != &component || r.name != name || r.routine.done()) continue;
    r.hurried = true;
    r.due = time_.time;
    r.resumeFrame = 0;
    return true;
  }
  return false;
}

// A resumeFrame of 0 means that due decides. WaitSeconds{2} met at time 3.5 is due at 5.5;
// NextFrame met in frame 120 resumes in 121, even at time scale 0.
void World::scheduleNextStep(RunningRoutine& r) {
  if (r.routine.wait() == Routine::Wait::Seconds) {
    r.due = time_.time + std::max(0.0, r.routine.waitSeconds());
    r.resumeFrame = 0;
  } else {
    r.resumeFrame = time_.frameCount + 1;
  }
}

void World::runRoutines() {
  // Only routines that existed when this began; new ones have already run their first step.
  const size_t count = routines_.size();
  bool anyFinished = false;
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Component> owner = routines_[i].owner.lock();
    if (!owner || owner->destroyPending_) {
      // Destroys the coroutine frame now; the emptied slot is erased after the loop, so indexes
      // hold until then.
      routines_[i].routine = Routine();
      anyFinished = true;
      continue;
    }
    const bool ready = routines_[i].resumeFrame ? time_.frameCount >= routines_[i].resumeFrame
                                                : time_.time + kTimeEpsilon >= routines_[i].due;
    if (!ready) continue;
    traceEvent("routine", owner->gameObject().path(), routines_[i].name);
    // step() may start routines and grow the vector: index, never hold a reference across it.
    Routine running = std::move(routines_[i].routine);
    bool more = running.step();
    while (more && routines_[i].hurried) {
      traceEvent("routine", owner->gameObject().path(), routines_[i].name);
      more = running.step();
    }
    if (more) {
      routines_[i].routine = std::move(running);
      scheduleNextStep(routines_[i]);
    } else {
      if (running.error()) console_.log("routine " + routines_[i].name + " of " + owner->gameObject().path() + " failed");
      anyFinished = true;
    }
  }
  if (anyFinished) std::erase_if(routines_, [](const RunningRoutine& r) { return !r.routine.valid() || r.routine.done(); });
}

// --------------------------------------------------------------------------------------------
// Lifecycle

void World::componentAdded(GameObject& object, Component& c) {
  structureChanged();
  c.sequence_ = nextSequence_++;
  // Order and sequence must be set before wake, which may queue the component for the sorted
  // lists.
  if (const ComponentClass* cls = c.componentClass()) c.startOrder_ = cls->startOrder;
  if (object.activeInHierarchy_) wake(c);
}

void World::objectActivated(GameObject& object) {
  // Index loop and re-checks: awake may add components or switch the object off again.
  for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
    Component& c = *object.components_[i];
    if (!c.destroyPending_) wake(c);
  }
}

void World::objectDeactivated(GameObject& object) {
  for (size_t i = 0; i < object.components_.size() && !object.activeInHierarchy_; ++i) {
    Component& c = *object.components_[i];
    if (c.enableNotified_) disable(c);
  }
}

void World::componentEnabledChanged(Component& c) {
  if (!c.owner_->activeInHierarchy_ || c.destroyPending_) return;
  if (c.enabled_)
    wake(c);
  else if (c.enableNotified_)
    disable(c);
}

// awake runs once, even for a disabled component on an active object. It may switch the component
// or object off or mark it for destruction, so the conditions are checked after it.
void World::wake(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (c.enabled_ && !c.enableNotified_ && c.owner_->activeInHierarchy_ && !c.destroyPending_) enable(c);
}

void World::enable(Component& c) {
  c.enableNotified_ = true;
  if (!c.inFrameList_ && c.framesWanted_) {
    c.inFrameList_ = true;
    frameListAdds_.push_back(&c);
  }
  if (!c.started_) pendingStarts_.push_back(c.weak_from_this());
  c.onEnable();
}

void World::disable(Component& c) {
  c.enableNotified_ = false;
  // Only marked here: runPhase may be walking the list, so the entry goes at a later merge.
  frameListDirty_ = true;
  c.onDisable();
}

// --------------------------------------------------------------------------------------------
// Scenes and objects

void World::placeInScene(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (const auto& child : object.children_) placeInScene(*child, scene);
}

// Tears down the old scene before the new one comes in, and leaves the persistent scene alone. The
// new objects wake only after their scene is live and its load traced.
void World::replaceScene(std::unique_ptr<Scene> scene) {
  auto old = std::move(active_);
  release(old->roots_);
  old->roots_.clear();
  active_ = std::move(scene);
  for (const auto& root : active_->roots_) placeInScene(*root, active_.get());
  active_->live_ = true;
  traceEvent("scene-load", {}, active_->name());
  // The roots as loaded: one that moves itself to the surviving objects as it wakes (the ad
  // manager, the music) leaves the list, and the next one must still wake.
  const std::vector<std::shared_ptr<GameObject>> roots = active_->roots_;
  for (const auto& root : roots) root->refreshActiveInHierarchy(true);
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  return attach(std::make_shared<GameObject>(*this, std::move(name)), parent);
}

GameObject& World::attach(std::shared_ptr<GameObject> object, GameObject* parent) {
  GameObject& o = *object;
  posesChanged();
  structureChanged();
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(std::move(object));
    placeInScene(o, parent->scene_);
  } else {
    active_->roots_.push_back(std::move(object));
    placeInScene(o, active_.get());
  }
  // An object put under a parent in a scene still being built stays asleep until replaceScene
  // wakes that scene's roots.
  if (o.scene_ && o.scene_->live()) o.refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  return o;
}

// Moves the whole tree that holds the object, because scenes list only roots. keep owns the root
// between the two lists.
void World::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_.get()) return;
  std::shared_ptr<GameObject> keep = root->detachFromParent();
  persistent_->roots_.push_back(keep);
  placeInScene(*root, persistent_.get());
}

namespace {
GameObject* findActive(const std::vector<std::shared_ptr<GameObject>>& objects, std::string_view name) {
  for (const auto& o : objects) {
    if (!o->activeInHierarchy()) continue;
    if (o->name() == name) return o.get();
    if (GameObject* found = findActive(o->children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

// A path is tried from the roots, a plain name at any depth below active objects. The active scene
// comes before the persistent one.
GameObject* World::find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    for (const Scene* s : {active_.get(), persistent_.get()})
      if (GameObject* o = s->findPath(name); o && o->activeInHierarchy()) return o;
    return nullptr;
  }
  if (GameObject* o = findActive(active_->roots_, name)) return o;
  return findActive(persistent_->roots_, name);
}

// Only marks and queues. The object's components are not marked until tearDown, so they go on
// getting updates and delayed calls until runDestruction.
void World::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.push_back(object.weak_from_this());
}

// Marking the component drops its delayed calls and routines from now on, while its updates run
// until runDestruction.
void World::destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.push_back(component.weak_from_this());
}

// Goes from parent to children. Switching off comes first so that onDisable precedes onDestroy,
// and a component that never woke gets no onDestroy.
void World::tearDown(GameObject& object) {
  object.destroyPending_ = true;
  if (object.activeInHierarchy_) object.refreshActiveInHierarchy(false);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    c.destroyPending_ = true;
    if (c.awoken_) {
      c.awoken_ = false;  // onDestroy runs once
      c.onDestroy();
    }
  }
  for (size_t i = 0; i < object.children_.size(); ++i) tearDown(*object.children_[i]);
}

// Tears down all the objects before letting go of any, so an onDestroy can still reach the others.
// The list, held by value, keeps them alive until the end.
void World::release(std::vector<std::shared_ptr<GameObject>> objects) {
  for (const auto& o : objects) tearDown(*o);
  frameListDirty_ = true;
  mergeFrameList();  // no frame list entry may outlive its component
  for (auto o = objects.rbegin(); o != objects.rend(); ++o) (*o)->detachFromParent();
}

void World::runDestruction() {
  // Destroying may destroy more (onDestroy of one thing removing another); go round until quiet.
  for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
    // Requests made by these onDestroy calls land in a fresh list for the next round; after 16
    // rounds the rest waits for the next frame.
    for (auto& weak : std::exchange(destroyComponents_, {})) {
      std::shared_ptr<Component> c = weak.lock();
      if (!c || !c->owner_) continue;
      if (c->enableNotified_) disable(*c);
      if (c->awoken_) {
        c->awoken_ = false;
        c->onDestroy();
      }
      frameListDirty_ = true;
      mergeFrameList();
      std::erase(c->owner_->components_, c);
      structureChanged();
    }
    for (auto& weak : std::exchange(destroyObjects_, {})) {
      // One at a time: releasing a parent frees its children, whose entries then read as gone.
      std::shared_ptr<GameObject> o = weak.lock();
      if (!o) continue;
      release({o});
    }
  }
}

}  // namespace gh
