/*
 * Runs the state machine of a parsed graph. The setters store flags in two lists that run parallel
 * to the graph's bools and triggers and get their size at awake; before that, a flag's name is
 * reported as unknown and ignored. lateUpdate() advances the state's clock, fires the events it
 * passed and then looks for a transition. Both transitions and play() change state through
 * enter(), which restarts the clock and the fade.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace gh {

namespace {
const std::string kNone;
}

void Animator::awake() {
  bools_.assign(graph->bools.size(), false);
  triggers_.assign(graph->triggers.size(), false);
  // The state is still -1 here unless play() was called before awake; in that case the state it
  // chose is kept.
  if (state_ < 0 && !graph->states.empty()) enter(0, 0);
}

// A name the graph does not know is reported once per name and otherwise ignored, the way a
// missing animation should not stop the game.
void Animator::fault(const std::string& message) const {
  if (!reported_.insert(message).second) return;
  world().console().log("Animator of " + gameObject().path() + ": " + message);
}

int Animator::findBool(std::string_view name, const char* what) const {
  const int i = graph->boolIndex(std::string(name));
  if (i < 0 || size_t(i) >= bools_.size()) fault(std::string("no ") + what + " '" + std::string(name) + "'");
  // An index of -1 turns into a huge size_t and fails this test too, so one comparison covers both
  // an unknown name and a list that has no size yet.
  return size_t(i) < bools_.size() ? i : -1;
}

int Animator::findTrigger(std::string_view name) const {
  const int i = graph->triggerIndex(std::string(name));
  if (i < 0 || size_t(i) >= triggers_.size()) fault("no trigger '" + std::string(name) + "'");
  return size_t(i) < triggers_.size() ? i : -1;
}

void Animator::setBool(std::string_view name, bool value) {
  if (const int i = findBool(name, "bool"); i >= 0) bools_[size_t(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
  const int i = findBool(name, "bool");
  return i >= 0 && bools_[size_t(i)];
}

void Animator::setTrigger(std::string_view name) {
  if (const int i = findTrigger(name); i >= 0) triggers_[size_t(i)] = true;
}

void Animator::resetTrigger(std::string_view name) {
  if (const int i = findTrigger(name); i >= 0) triggers_[size_t(i)] = false;
}

bool Animator::getTrigger(std::string_view name) const {
  const int i = findTrigger(name);
  return i >= 0 && triggers_[size_t(i)];
}

void Animator::play(std::string_view state) {
  const int i = graph->stateIndex(std::string(state));
  if (i < 0) {
    fault("no state '" + std::string(state) + "'");
    return;
  }
  enter(i, 0);
}

const std::string& Animator::currentState() const { return state_ >= 0 ? graph->states[size_t(state_)] : kNone; }
const std::string& Animator::previousState() const {
  // A state entered without a fade has blend() 1 from the start, so it never reports a previous
  // state.
  return previous_ >= 0 && blend() < 1 ? graph->states[size_t(previous_)] : kNone;
}

void Animator::enter(int state, float fade) {
  previous_ = state_;
  state_ = state;
  stateTime_ = 0;
  fade_ = fade;
  fadeTime_ = 0;
  freshState_ = true;
}

bool Animator::holds(const AnimatorGraph::Transition& t) const {
  // Excluding the target keeps an "any" transition from re-entering its own state frame after
  // frame while its flag stays set. A transition that names its source may lead back to the same
  // state.
  if (t.from >= 0 ? t.from != state_ : t.to == state_) return false;
  if (t.after >= 0 && stateTime_ < t.after) return false;
  for (const auto& c : t.when) {
    const bool value = c.trigger ? triggers_[size_t(c.parameter)] : bools_[size_t(c.parameter)];
    if (value != c.wanted) return false;
  }
  return true;
}

void Animator::checkFields(FieldFaults& faults) const {
  for (const auto& e : graph->events) {
    bool heard = false;
    for (const auto& c : gameObject().components())
      heard = heard || (c->componentClass() && c->componentClass()->operation(e.operation));
    if (!heard)
      faults.fault("controller", "event '" + e.operation + "' in state " + graph->states[size_t(e.state)] +
                                     ": no component of the object has that operation");
  }
}

void Animator::runEvents(float from, float to) {
  for (const auto& e : graph->events) {
    if (e.state != state_) continue;
    // The interval leaves out its start and includes its end, so an event on the boundary of two
    // frames fires once: at 0.4 it is due in the frame from 0.38 to 0.4, not in the next from 0.4
    // to 0.42. An event at 0 would never lie after a start of 0, hence the separate test for a
    // state just entered.
    const bool due = (freshState_ && e.at == 0) || (e.at > from && e.at <= to);
    if (!due) continue;
    // Every component of the object that has the operation hears it, as a scene button would.
    const std::vector<std::shared_ptr<Component>> listeners = gameObject().components();
    // The loop goes over a copy that shares ownership, so an operation may add or remove
    // components without upsetting it.
    for (const auto& c : listeners) {
      const ComponentClass* cls = c->componentClass();
      if (cls && cls->operation(e.operation) && c->isActiveAndEnabled()) c->callOperation(e.operation, OpArg::none());
    }
  }
}

void Animator::lateUpdate() {
  if (state_ < 0) return;
  const Time& time = world().time();
  const float dt = float(unscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speed;
  const float before = stateTime_;
  stateTime_ += dt;
  fadeTime_ += dt;
  runEvents(before, stateTime_);
  freshState_ = false;

  for (const auto& t : graph->transitions) {
    if (!holds(t)) continue;
    // Triggers this transition does not name stay set for later frames, until another transition
    // uses them or resetTrigger() clears them.
    for (const auto& c : t.when)
      if (c.trigger) triggers_[size_t(c.parameter)] = false;  // used up by the transition
    enter(t.to, t.fade);
    // Fires the new state's events at time 0 in this same frame; clearing the flag afterwards
    // keeps the next update from firing them again. Time past the exit is dropped: leaving at 0.71
    // s for an exit time of 0.7 still starts the new clock at 0.
    runEvents(-1, 0);
    freshState_ = false;
    break;
  }
}

}  // namespace gh
