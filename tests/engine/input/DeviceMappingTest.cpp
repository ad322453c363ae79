/*
 * Checks the step from raw device state to the named axes and buttons of an input frame. Stick
 * values pass through the deadzone on their own, while the second test declares a map, builds key
 * bindings from it and lets keyboard and gamepad write into one shared frame.
 */
#include <gmock/gmock.h>

#include "engine/input/DeviceMapping.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/KeyCodes.h"

using namespace gh;

TEST(DeviceMapping, SticksIgnoreTheirDeadzoneAndStillReachFullTravel) {
  struct Case {
    Vec2 raw;
    Vec2 expected;
  };
  // Travel past the deadzone is stretched back to the full range: (0.6 - 0.2) / (1 - 0.2) = 0.5.
  // The corner has length 1.414 and is cut to length 1, which leaves 0.7071 on each axis.
  const Case cases[] = {
      {{0.15f, 0}, {0, 0}},        // resting drift
      {{0.2f, 0}, {0, 0}},         // the edge of the deadzone
      {{0.6f, 0}, {0.5f, 0}},      // halfway past it
      {{0, -1}, {0, -1}},          // full travel
      {{1, 1}, {0.7071f, 0.7071f}}, // a corner reads no more than full travel
  };
  for (const Case& c : cases) {
    const Vec2 v = applyStickDeadzone(c.raw, kStickDeadzone);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.raw.x << "," << c.raw.y;
  }
}

// The engine knows no name of its own: the devices drive whatever the map declares.
TEST(DeviceMapping, TheDevicesDriveTheNamesTheMapDeclares) {
  InputMap map;
  map.sticks({.moveX = "Steer", .moveY = "Pedal", .lookX = "Pan", .lookY = "Tilt"});
  map.action({.name = "Horn", .keys = {keycode::H, 0}, .button = "Honk", .pad = {PadButton::Y}});
  map.action({.name = "Hurry", .keys = {keycode::W, 0}, .axis = "Pedal", .toward = 1});
  map.focusLost("Rest");
  const KeyBindings keys(map);

  InputFrame frame;
  mapKeyboard(map, keys.read([](int code) { return code == keycode::H || code == keycode::W; }), frame);
  EXPECT_TRUE(frame.buttons["Honk"]);
  // W is bound to the Pedal axis with toward = 1, so holding it gives +1.
  EXPECT_EQ(frame.axes["Pedal"], 1);
  GamepadState g;
  g.leftStick = {1, 0};
  mapGamepad(map, g, frame);
  EXPECT_EQ(frame.axes["Steer"], 1);
  for (const auto& [name, held] : frame.buttons) EXPECT_TRUE(map.isButton(name)) << name;
  for (const auto& [name, value] : frame.axes) EXPECT_TRUE(map.isAxis(name)) << name;
  EXPECT_TRUE(map.isButton("Rest"));
  EXPECT_FALSE(map.isButton("Jump") || map.isAxis("Horizontal")) << "no name the map does not give";
  EXPECT_EQ(map.axisList(), "Steer, Pedal, Pan, Tilt");
}
