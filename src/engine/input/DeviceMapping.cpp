/*
 * Turns a snapshot of each device into calls on an InputFrame, using the axis and button names the
 * InputMap declares. The map functions keep no state between calls and only add to the frame,
 * whose merging lets several devices fill the same one. Axis values from sticks and triggers have
 * their dead zone taken out first, while menu navigation reads the raw stick.
 */
#include "engine/input/DeviceMapping.h"

#include <algorithm>

namespace gh {

namespace {

// The button or key an action holds; its axis is the device's to add up.
void hold(const InputAction& a, bool held, InputFrame& frame) {
  if (!a.button.empty()) frame.button(a.button, held);
  if (a.key) frame.key(*a.key, held);
}

void driveAxis(const std::string& name, float value, InputFrame& frame) {
  if (!name.empty()) frame.axis(name, value);
}

}  // namespace

bool GamepadState::pressed(PadButton button) const {
  switch (button) {
    case PadButton::A: return a;
    case PadButton::B: return b;
    case PadButton::X: return x;
    case PadButton::Y: return y;
    case PadButton::LeftShoulder: return leftShoulder;
    case PadButton::RightShoulder: return rightShoulder;
    case PadButton::LeftStickClick: return leftStickClick;
    case PadButton::RightStickClick: return rightStickClick;
    case PadButton::Back: return back;
    case PadButton::Start: return start;
    case PadButton::DpadUp: return dpadUp;
    case PadButton::DpadDown: return dpadDown;
    case PadButton::DpadLeft: return dpadLeft;
    case PadButton::DpadRight: return dpadRight;
  }
  return false;
}

Vec2 applyStickDeadzone(Vec2 stick, float deadzone) {
  const float length = glm::length(stick);
  // Testing the dead zone against 1 keeps the division below from dividing by zero.
  if (length <= deadzone || deadzone >= 1) return Vec2(0);
  // With a dead zone of 0.2, a length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The cap matters for a
  // stick reading in a corner: (1, 1) has length 1.41 and would otherwise scale to about 1.52.
  const float scaled = std::min((length - deadzone) / (1 - deadzone), 1.0f);
  return stick / length * scaled;
}

float applyTriggerDeadzone(float value, float deadzone) {
  if (value <= deadzone || deadzone >= 1) return 0;
  return std::min((value - deadzone) / (1 - deadzone), 1.0f);
}

void mapKeyboard(const InputMap& map, const KeyboardState& k, InputFrame& frame) {
  // An axis's two ends add up: both held at once cancel.
  std::map<std::string_view, float> axes;
  bool named = false;
  for (const InputAction& a : map.actions()) {
    const auto it = k.actions.find(a.name);
    const std::array<bool, 2> held = it == k.actions.end() ? std::array<bool, 2>{} : it->second;
    const bool either = held[0] || held[1];
    named = named || either;
    hold(a, either, frame);
    // Summed here because frame.axis keeps the larger magnitude, not the sum: -1 and 1 sent one by
    // one would leave whichever came first.
    if (!a.axis.empty()) axes[a.axis] += either ? a.toward : 0;
    if (a.firstKeyHolds) frame.key(*a.firstKeyHolds, held[0]);
  }
  for (const auto& [axis, value] : axes) frame.axis(axis, value);
  if (!map.leftClick().empty()) frame.button(map.leftClick(), k.mouseLeft);
  frame.key(Key::Escape, k.escape);
  frame.key(Key::Up, k.arrowUp);
  frame.key(Key::Down, k.arrowDown);
  frame.key(Key::Left, k.arrowLeft);
  frame.key(Key::Right, k.arrowRight);
  frame.key(Key::Tab, k.tab);
  frame.key(Key::Submit, k.enter || k.spaceBar);
  // The left click and anyKey are left out, so a key bound to nothing holds Any below without
  // marking the keyboard as in use.
  named = named || k.escape || k.tab || k.enter || k.arrowUp || k.arrowDown || k.arrowLeft || k.arrowRight || k.spaceBar;
  frame.use(InputDevice::Keyboard, named);
  frame.key(Key::Any, named || k.anyKey);
}

void mapGamepad(const InputMap& map, const GamepadState& g, InputFrame& frame) {
  const InputMap::Sticks& sticks = map.sticks();
  const Vec2 move = applyStickDeadzone(g.leftStick, kStickDeadzone);
  const Vec2 look = applyStickDeadzone(g.rightStick, kStickDeadzone);
  driveAxis(sticks.moveX, move.x, frame);
  driveAxis(sticks.moveY, move.y, frame);
  // A second value for the same axis, so the larger magnitude wins: the stick at 0.5 and the right
  // trigger full give 1. Both triggers pressed equally give 0 and leave the stick's value.
  driveAxis(sticks.moveY,
            applyTriggerDeadzone(g.rightTrigger, kTriggerDeadzone) - applyTriggerDeadzone(g.leftTrigger, kTriggerDeadzone),
            frame);
  driveAxis(sticks.lookX, look.x * kStickLookPerFrame, frame);
  driveAxis(sticks.lookY, look.y * kStickLookPerFrame, frame);
  for (const InputAction& a : map.actions()) {
    if (a.pad.empty()) continue;
    const bool held = std::any_of(a.pad.begin(), a.pad.end(), [&](PadButton b) { return g.pressed(b); });
    hold(a, held, frame);
    if (!a.axis.empty()) frame.axis(a.axis, held ? a.toward : 0);
  }
  frame.key(Key::Escape, g.b || g.back || g.start);
  // Compares the raw reading with 0.5; after the dead zone's rescaling the stick would have to
  // reach 0.6.
  frame.key(Key::Up, g.dpadUp || g.leftStick.y > kStickNavigate);
  frame.key(Key::Down, g.dpadDown || g.leftStick.y < -kStickNavigate);
  frame.key(Key::Left, g.dpadLeft || g.leftStick.x < -kStickNavigate);
  frame.key(Key::Right, g.dpadRight || g.leftStick.x > kStickNavigate);
  frame.key(Key::Submit, g.a);
  const bool button = g.a || g.b || g.x || g.y || g.leftShoulder || g.rightShoulder || g.leftStickClick ||
                      g.rightStickClick || g.back || g.start || g.dpadUp || g.dpadDown || g.dpadLeft || g.dpadRight;
  const bool trigger = g.leftTrigger > kTriggerDeadzone || g.rightTrigger > kTriggerDeadzone;
  frame.use(InputDevice::Gamepad, button || move != Vec2(0) || look != Vec2(0) || trigger);
  // A moved stick marks the gamepad as used but does not hold Any.
  frame.key(Key::Any, button || trigger);
}

void mapMouseLook(const InputMap& map, Vec2 pixels, bool looking, InputFrame& frame) {
  if (!looking) return;
  driveAxis(map.sticks().lookX, pixels.x * kMouseLookPerPixel, frame);
  // The pointer's y grows downwards, hence the sign: 10 pixels down give -1.
  driveAxis(map.sticks().lookY, -pixels.y * kMouseLookPerPixel, frame);
}

}  // namespace gh
