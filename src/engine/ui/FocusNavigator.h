// Moves a focus between the buttons of the topmost focus scope (FocusScope) and presses them, so
// that every screen can be used with a keyboard or a gamepad alone. The focused button is marked
// with a ring when it is drawn.
//
// It reads the named input's menu keys at the start of each frame, after the devices: a
// direction moves to the nearest button that way (and repeats while held), Tab to the next in
// order and Shift+Tab to the one before, Submit presses, Escape presses the scope's cancel
// button. A press goes through Button::press, so a blocked or hidden button stays unpressed
// exactly as under a finger.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"

namespace gh {

class Button;
class Component;
class FocusScope;
class UiSystem;
class World;

class FocusNavigator : public System {
 public:
  // A held direction moves again after this long, then at this interval (unscaled seconds).
  static constexpr double kRepeatDelay = 0.45;
  static constexpr double kRepeatInterval = 0.15;

  // Registers as the world's FocusNavigator, after the input it reads, and gathers the live scopes.
  FocusNavigator(World& world, UiSystem& ui);
  ~FocusNavigator() override;
  FocusNavigator(const FocusNavigator&) = delete;
  FocusNavigator& operator=(const FocusNavigator&) = delete;

  LiveSet<FocusScope> scopes;

  // The focused button, or nullptr when no scope listens.
  Button* focused() const;

  void beginFrame(World& world) override;

 private:
  struct Target {
    Button* button;
    Vec2 centre;  // screen pixels, y up
  };
  struct Listening {
    FocusScope* scope = nullptr;
    std::vector<Target> targets;
  };
  Listening listening() const;
  void settleFocus(const Listening& l);
  // The scope's first focus is still to appear and the player has not moved: nothing is focused.
  bool waitingForFirst(const Listening& l) const;
  void move(const Listening& l, Vec2 direction);
  void step(const Listening& l, int by);
  void mark(Button* button, bool visible);
  bool pressedOrRepeated(const Input& input, Key key, double dt);

  World& world_;
  UiSystem& ui_;
  std::weak_ptr<Component> focused_;
  std::weak_ptr<Component> marked_;
  const FocusScope* scope_ = nullptr;  // the scope listening last frame
  bool moved_ = false;                 // the player has moved the focus in it
  double heldFor_[4] = {0, 0, 0, 0};    // Up, Down, Left, Right
  double nextRepeat_[4] = {0, 0, 0, 0};
};

}  // namespace gh
