// The autopilot's hands: how what it wants reaches the game. Its own hands push the named axes
// as a stick does and press a panel's button as a mouse click does; other hands (in the tests)
// play through one device alone, the keyboard's arrows and Enter or the on-screen controls, to
// show that each of them is enough to finish a mission.
#pragma once

#include <string_view>

#include "engine/input/Input.h"

namespace gh {

class Button;

class AutopilotHands {
 public:
  virtual ~AutopilotHands() = default;
  // For the next frame: on foot the stick's push, in the vehicle the steering (-1 left, 1 right)
  // and the pedals (1 full throttle, -1 full brake).
  virtual void move(float horizontal, float vertical) = 0;
  virtual void letGo() = 0;
  // Works towards pressing a panel's button, one frame at a time; true on the frame it presses.
  virtual bool press(Button& button) = 0;
  // Taps a named button of the controls ("Recover") for one frame; hands without it do nothing.
  virtual void tap(std::string_view) {}
};

// The axes as a stick gives them, and a press as a click gives it.
class StickHands : public AutopilotHands {
 public:
  explicit StickHands(Input& input) : input_(input) { input_.addSource(axes_); }
  ~StickHands() override { input_.removeSource(axes_); }
  StickHands(const StickHands&) = delete;
  StickHands& operator=(const StickHands&) = delete;

  void move(float horizontal, float vertical) override;
  void letGo() override { axes_.releaseAll(); }
  bool press(Button& button) override;
  void tap(std::string_view name) override { axes_.tapButton(name); }

 private:
  Input& input_;
  ScriptedInput axes_;
};

}  // namespace gh
