#include "engine/input/DeviceMapping.h"

#include <algorithm>

namespace gh {

Vec2 applyStickDeadzone(Vec2 stick, float deadzone) {
  const float length = glm::length(stick);
  if (length <= deadzone || deadzone >= 1) return Vec2(0);
  const float scaled = std::min((length - deadzone) / (1 - deadzone), 1.0f);
  return stick / length * scaled;
}

float applyTriggerDeadzone(float value, float deadzone) {
  if (value <= deadzone || deadzone >= 1) return 0;
  return std::min((value - deadzone) / (1 - deadzone), 1.0f);
}

void mapKeyboard(const KeyboardState& k, InputFrame& frame) {
  frame.axis("Horizontal", float(k.d || k.right) - float(k.a || k.left));
  frame.axis("Vertical", float(k.w || k.up) - float(k.s || k.down));
  frame.button("Sprint", k.leftShift || k.rightShift);
  frame.button("Jump", k.space);
  frame.button("Fire1", k.leftCtrl || k.mouseLeft);
  frame.key(Key::LeftShift, k.leftShift);
  frame.key(Key::F, k.f);
  frame.key(Key::Escape, k.escape);
  frame.button("Recover", k.r);
  frame.button("Camera", k.c);
  frame.button("Siren", k.h);
  frame.button("Cruise", k.t);
  frame.key(Key::Up, k.arrowUp);
  frame.key(Key::Down, k.arrowDown);
  frame.key(Key::Left, k.arrowLeft);
  frame.key(Key::Right, k.arrowRight);
  frame.key(Key::Tab, k.tab);
  frame.key(Key::Submit, k.enter || k.spaceBar);
  const bool named = k.w || k.a || k.s || k.d || k.up || k.down || k.left || k.right || k.leftShift || k.rightShift ||
                     k.space || k.leftCtrl || k.f || k.escape || k.tab || k.enter || k.r || k.c || k.h || k.t ||
                     k.arrowUp || k.arrowDown || k.arrowLeft || k.arrowRight || k.spaceBar;
  frame.use(InputDevice::Keyboard, named);
  frame.key(Key::Any, named || k.anyKey);
}

void mapGamepad(const GamepadState& g, InputFrame& frame) {
  const Vec2 move = applyStickDeadzone(g.leftStick, kStickDeadzone);
  const Vec2 look = applyStickDeadzone(g.rightStick, kStickDeadzone);
  frame.axis("Horizontal", move.x);
  frame.axis("Vertical", move.y);
  frame.axis("Vertical", applyTriggerDeadzone(g.rightTrigger, kTriggerDeadzone) -
                             applyTriggerDeadzone(g.leftTrigger, kTriggerDeadzone));
  frame.axis("Mouse X", look.x * kStickLookPerFrame);
  frame.axis("Mouse Y", look.y * kStickLookPerFrame);
  frame.button("Sprint", g.leftShoulder || g.leftStickClick);
  frame.button("Jump", g.a || g.rightShoulder);
  frame.button("Fire1", g.x);
  frame.key(Key::F, g.y);
  frame.key(Key::Escape, g.b || g.back || g.start);
  frame.button("Recover", g.dpadDown);
  frame.button("Camera", g.dpadUp || g.rightStickClick);
  frame.button("Siren", g.dpadLeft);
  frame.button("Cruise", g.dpadRight);
  frame.key(Key::Up, g.dpadUp || g.leftStick.y > kStickNavigate);
  frame.key(Key::Down, g.dpadDown || g.leftStick.y < -kStickNavigate);
  frame.key(Key::Left, g.dpadLeft || g.leftStick.x < -kStickNavigate);
  frame.key(Key::Right, g.dpadRight || g.leftStick.x > kStickNavigate);
  frame.key(Key::Submit, g.a);
  const bool button = g.a || g.b || g.x || g.y || g.leftShoulder || g.rightShoulder || g.leftStickClick ||
                      g.rightStickClick || g.back || g.start || g.dpadUp || g.dpadDown || g.dpadLeft || g.dpadRight;
  const bool trigger = g.leftTrigger > kTriggerDeadzone || g.rightTrigger > kTriggerDeadzone;
  frame.use(InputDevice::Gamepad, button || move != Vec2(0) || look != Vec2(0) || trigger);
  frame.key(Key::Any, button || trigger);
}

void mapMouseLook(Vec2 pixels, bool looking, InputFrame& frame) {
  if (!looking) return;
  frame.axis("Mouse X", pixels.x * kMouseLookPerPixel);
  frame.axis("Mouse Y", -pixels.y * kMouseLookPerPixel);
}

}  // namespace gh
