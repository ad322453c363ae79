// How keyboard, mouse and gamepad drive the game's named axes and buttons (its InputMap). Plain
// functions of a snapshot of each device, so that the mapping is testable without a device. The
// player may move the keys of the game's actions (KeyBindings); the menus' keys stay:
//   menus       Up/Down/Left/Right (arrows, gamepad D-pad, left stick pushed past halfway), Tab,
//               Submit (Enter, Space, gamepad A), Escape (Escape, gamepad B, Back or Start)
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"

namespace gh {

struct KeyboardState {
  // The keys of the game's actions that are down: by action, the first and the second key.
  std::map<std::string, std::array<bool, 2>, std::less<>> actions;
  bool& action(std::string_view name, int slot = 0) { return actions[std::string(name)][size_t(slot)]; }
  bool mouseLeft = false;
  // The keys the menus keep whatever the actions' keys are (see KeyBindings).
  bool arrowUp = false, arrowDown = false, arrowLeft = false, arrowRight = false, spaceBar = false;
  bool escape = false, tab = false, enter = false;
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

  bool pressed(PadButton button) const;
};

inline constexpr float kStickDeadzone = 0.2f;
inline constexpr float kTriggerDeadzone = 0.1f;
// How far the stick must be pushed to move between a menu's buttons.
inline constexpr float kStickNavigate = 0.5f;
// Look speed: the look axis per pixel of mouse motion, and per frame at full right-stick deflection.
inline constexpr float kMouseLookPerPixel = 0.1f;
inline constexpr float kStickLookPerFrame = 0.6f;

// A stick inside the deadzone reads zero; beyond it the reading climbs from 0 to 1 again, so
// that small moves are possible right past the dead centre. Direction is kept.
Vec2 applyStickDeadzone(Vec2 stick, float deadzone);
float applyTriggerDeadzone(float value, float deadzone);

void mapKeyboard(const InputMap& map, const KeyboardState& k, InputFrame& frame);
void mapGamepad(const InputMap& map, const GamepadState& g, InputFrame& frame);
// Mouse motion in pixels this frame (y down), counted only while the right button is held or the
// game holds the pointer for looking.
void mapMouseLook(const InputMap& map, Vec2 pixels, bool looking, InputFrame& frame);

}  // namespace gh
