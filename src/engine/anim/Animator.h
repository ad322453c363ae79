// An animation controller: a state machine (AnimatorGraph.h) driven by flags and triggers that
// game code sets, with states that can also be played by name.
//
// The controller moves on after the frame's updates (in late update), so that it sees every
// flag set this frame: at most one transition per frame, the first in the graph's order whose
// conditions hold. Its clock runs on scaled time times speed (unscaled time if unscaledTime is
// set, for the fades of menus and panels). What the current state looks like is the renderer's
// business; here it is the observable state.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Component.h"

namespace gh {

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorGraph> graph = std::make_shared<AnimatorGraph>();
  float speed = 1;
  bool unscaledTime = false;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getTrigger(std::string_view name) const;
  // Enters the state at once, from its start.
  void play(std::string_view state);

  // Every event's operation is one that a component of the object has.
  void checkFields(FieldFaults& faults) const;

  const std::string& currentState() const;
  float stateTime() const { return stateTime_; }  // seconds in the current state
  // While a transition with a fade runs: the state it left and how far it is (0 .. 1).
  const std::string& previousState() const;
  float blend() const { return fade_ > 0 ? std::min(fadeTime_ / fade_, 1.0f) : 1.0f; }

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  int findBool(std::string_view name, const char* what) const;
  int findTrigger(std::string_view name) const;
  bool holds(const AnimatorGraph::Transition& t) const;
  void enter(int state, float fade);
  void runEvents(float from, float to);
  void fault(const std::string& message) const;

  std::vector<bool> bools_;
  std::vector<bool> triggers_;
  int state_ = -1;
  int previous_ = -1;
  float stateTime_ = 0;
  float fade_ = 0;
  float fadeTime_ = 0;
  bool freshState_ = true;  // events at time 0 of a state fire once it is entered
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace gh
