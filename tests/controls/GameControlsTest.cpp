// The game's controls as the devices drive them: the keyboard, the gamepad and the mouse give
// the same names, the menus are reached by all of them, and every name a device gives is one a
// scene's touch control may name.
#include <gmock/gmock.h>

#include <functional>

#include "controls/GameControls.h"
#include "engine/input/DeviceMapping.h"

using namespace gh;

TEST(GameControls, KeyboardAndGamepadDriveTheSameNames) {
  InputFrame keys;
  KeyboardState k;
  k.action("Forward") = k.action("Left") = k.action("Right", 1) = k.action("Jump") = k.action("Sprint") = k.escape = true;
  mapKeyboard(gameControls(), k, keys);
  EXPECT_EQ(keys.axes["Vertical"], 1);
  EXPECT_EQ(keys.axes["Horizontal"], 0) << "left and right at once cancel";
  EXPECT_TRUE(keys.buttons["Jump"] && keys.buttons["Sprint"] && !keys.buttons["Fire1"]);
  EXPECT_TRUE(keys.keys[size_t(Key::Escape)] && keys.keys[size_t(Key::LeftShift)] && !keys.keys[size_t(Key::F)]);

  InputFrame pad;
  GamepadState g;
  g.leftStick = {-1, 0};
  g.rightTrigger = 0.05f;  // a resting trigger
  g.leftTrigger = 1;       // full brake
  g.rightShoulder = true;  // the handbrake
  mapGamepad(gameControls(), g, pad);
  EXPECT_FLOAT_EQ(pad.axes["Horizontal"], -1);
  EXPECT_FLOAT_EQ(pad.axes["Vertical"], -1) << "the stronger of stick and pedals";
  EXPECT_TRUE(pad.buttons["Jump"]);

  InputFrame look;
  mapMouseLook(gameControls(), {10, -5}, false, look);
  EXPECT_TRUE(look.axes.empty()) << "the mouse looks only while the right button is held";
  mapMouseLook(gameControls(), {10, -5}, true, look);
  EXPECT_FLOAT_EQ(look.axes["Mouse X"], 1);
  EXPECT_FLOAT_EQ(look.axes["Mouse Y"], 0.5f) << "moving up looks up";
}

TEST(GameControls, MenusAreReachedByKeysThePadAndTheStick) {
  struct Case {
    const char* what;
    std::function<void(KeyboardState&, GamepadState&)> set;
    Key key;
  };
  const Case cases[] = {
      {"the up arrow", [](KeyboardState& k, GamepadState&) { k.arrowUp = true; }, Key::Up},
      {"Tab", [](KeyboardState& k, GamepadState&) { k.tab = true; }, Key::Tab},
      {"Enter", [](KeyboardState& k, GamepadState&) { k.enter = true; }, Key::Submit},
      {"Space", [](KeyboardState& k, GamepadState&) { k.spaceBar = true; }, Key::Submit},
      {"the pad's left", [](KeyboardState&, GamepadState& g) { g.dpadLeft = true; }, Key::Left},
      {"the stick pushed down", [](KeyboardState&, GamepadState& g) { g.leftStick = {0, -0.8f}; }, Key::Down},
      {"the stick pushed right", [](KeyboardState&, GamepadState& g) { g.leftStick = {0.8f, 0}; }, Key::Right},
      {"A", [](KeyboardState&, GamepadState& g) { g.a = true; }, Key::Submit},
      {"B", [](KeyboardState&, GamepadState& g) { g.b = true; }, Key::Escape},
  };
  for (const Case& c : cases) {
    KeyboardState k;
    GamepadState g;
    c.set(k, g);
    InputFrame frame;
    mapKeyboard(gameControls(), k, frame);
    mapGamepad(gameControls(), g, frame);
    for (Key other : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Tab, Key::Submit, Key::Escape})
      EXPECT_EQ(frame.keys[size_t(other)], other == c.key) << c.what;
  }
  InputFrame nudge;
  GamepadState g;
  g.leftStick = {0.3f, 0.3f};  // steering, not choosing
  mapGamepad(gameControls(), g, nudge);
  EXPECT_FALSE(nudge.keys[size_t(Key::Right)] || nudge.keys[size_t(Key::Up)]);
}

// A touch control in a scene is checked against the names input knows; a name a device gives
// that the check does not know would make a scene's control for it fail to load.
TEST(GameControls, EveryNameADeviceGivesIsOneTheScenesMayUse) {
  InputFrame frame;
  KeyboardState k;
  for (const InputAction& a : gameControls().actions()) k.action(a.name) = true;
  k.mouseLeft = true;
  mapKeyboard(gameControls(), k, frame);
  GamepadState g;
  g.leftStick = g.rightStick = {1, 1};
  g.a = g.x = g.leftShoulder = g.rightShoulder = g.dpadUp = g.dpadDown = g.dpadLeft = g.dpadRight = true;
  mapGamepad(gameControls(), g, frame);
  mapMouseLook(gameControls(), {3, 4}, true, frame);
  EXPECT_GE(frame.buttons.size(), 7u);
  for (const auto& [name, held] : frame.buttons) EXPECT_TRUE(gameControls().isButton(name)) << name;
  for (const auto& [name, value] : frame.axes) EXPECT_TRUE(gameControls().isAxis(name)) << name;
}
