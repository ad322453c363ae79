// How keyboard, mouse and gamepad drive the game's named axes and buttons. Plain functions of a
// snapshot of each device, so that the bindings are readable in one place and testable without
// a device. The keys below are the game's own; the player may move the driving and on-foot ones
// (KeyBindings), the menus' keys stay.
//
//   Horizontal  A/D, Left/Right, left stick x                     (on foot: strafe; driving: steer)
//   Vertical    W/S, Up/Down, left stick y, right minus left trigger (walk; throttle and brake)
//   Mouse X/Y   mouse motion while the right button is held or the pointer is held for looking, right stick
//   Sprint      Shift, left shoulder, left stick click
//   Jump        Space, gamepad A, right shoulder                  (driving: the handbrake)
//   Fire1       left Ctrl, left mouse button, gamepad X
//   keys        F (F, gamepad Y), Escape (Escape, gamepad B, Back or Start), LeftShift
// The driver's comforts, named buttons that the touch controls hold as well:
//   Recover     R, gamepad D-pad down              (back on the road at the last gate)
//   Camera      C, gamepad D-pad up or right stick click   (the next chase view)
//   Siren       H, gamepad D-pad left              (siren and light bar on or off)
//   Cruise      T, gamepad D-pad right             (auto-accelerate on or off)
//   menus       Up/Down/Left/Right (arrows, gamepad D-pad, left stick pushed past halfway), Tab,
//               Submit (Enter, Space, gamepad A)
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace gh {

struct KeyboardState {
  bool w = false, a = false, s = false, d = false;
  bool up = false, down = false, left = false, right = false;
  bool leftShift = false, rightShift = false, space = false, leftCtrl = false, f = false, escape = false;
  bool tab = false, enter = false;
  bool mouseLeft = false;
  bool r = false, c = false, h = false, t = false;
  // The keys the menus keep whatever the driving keys are (see KeyBindings).
  bool arrowUp = false, arrowDown = false, arrowLeft = false, arrowRight = false, spaceBar = false;
  // Some key is down, whichever (a letter, a digit, a function key), or a mouse button but the left.
  bool anyKey = false;
};

struct GamepadState {
  Vec2 leftStick{0};   // -1..1, y up
  Vec2 rightStick{0};
  float leftTrigger = 0, rightTrigger = 0;  // 0..1
  bool a = false, b = false, x = false, y = false;
  bool leftShoulder = false, rightShoulder = false, leftStickClick = false, back = false;
  bool start = false, rightStickClick = false;
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
};

inline constexpr float kStickDeadzone = 0.2f;
inline constexpr float kTriggerDeadzone = 0.1f;
// How far the stick must be pushed to move between a menu's buttons.
inline constexpr float kStickNavigate = 0.5f;
// Look speed: "Mouse X" per pixel of mouse motion, and per frame at full right-stick deflection.
inline constexpr float kMouseLookPerPixel = 0.1f;
inline constexpr float kStickLookPerFrame = 0.6f;

// A stick inside the deadzone reads zero; beyond it the reading climbs from 0 to 1 again, so
// that small moves are possible right past the dead centre. Direction is kept.
Vec2 applyStickDeadzone(Vec2 stick, float deadzone);
float applyTriggerDeadzone(float value, float deadzone);

void mapKeyboard(const KeyboardState& k, InputFrame& frame);
void mapGamepad(const GamepadState& g, InputFrame& frame);
// Mouse motion in pixels this frame (y down), counted only while the right button is held or the
// game holds the pointer for looking.
void mapMouseLook(Vec2 pixels, bool looking, InputFrame& frame);

}  // namespace gh
