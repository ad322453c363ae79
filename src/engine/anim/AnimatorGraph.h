// The state machine of an animation controller, read from the lines a scene gives it:
//
//   states Idle Walk Run Jump          the states; the first is the one the controller starts in
//   bools walk run idle                flags that game code sets
//   triggers Jump                      one-shot flags, used up by the transition they fire
//   Idle -> Walk when walk             a transition, taken when its conditions hold
//   Walk -> Idle when !walk, !run      '!' wants a flag false; conditions are separated by commas
//   any -> Jump when Jump fade 0.1     from any other state; cross-fades over 0.1 s
//   Jump -> Idle after 0.7             leaves after 0.7 s in the state (exit time)
//   event Walk 0.4 footstep            calls the named operation on the object's components when
//                                      the state's clock passes 0.4 s
//
// Words are case-sensitive names. Every name a transition or event uses must be declared on a
// line above it, so that a misspelt flag is an error in the scene file, not a silent fault.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace gh {

struct AnimatorGraph {
  struct Condition {
    int parameter = 0;  // index into bools, or into triggers when trigger is set
    bool trigger = false;
    bool wanted = true;
  };
  struct Transition {
    int from = -1;  // -1: from any state (but not from the target itself)
    int to = 0;
    std::vector<Condition> when;
    float after = -1;  // exit time in seconds; -1: none
    float fade = 0;
  };
  struct Event {
    int state = 0;
    float at = 0;
    std::string operation;
  };

  std::vector<std::string> states;
  std::vector<std::string> bools;
  std::vector<std::string> triggers;
  std::vector<Transition> transitions;
  std::vector<Event> events;

  int stateIndex(const std::string& name) const;
  int boolIndex(const std::string& name) const;
  int triggerIndex(const std::string& name) const;

  // The graph, or what is wrong with the first faulty line.
  static std::variant<AnimatorGraph, std::string> parse(const std::vector<std::string>& lines);
};

}  // namespace gh
