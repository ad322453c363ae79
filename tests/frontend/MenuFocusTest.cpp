// A menu never traps a player: a key or a tap that skipped the splash, pressed twice to make sure,
// presses nothing on the menu that appears under it, and the focus waits for Play. The splash
// says "any key": every key and every pad button skips it, not only the menus' own.
#include <gmock/gmock.h>

#include <functional>

#include "FrontendWorld.h"
#include "support/Devices.h"
#include "progress/ProgressKeys.h"

using namespace gh;
using namespace gh::test;

namespace {

struct Device {
  const char* name;
  std::function<bool&(Devices&)> button;
};

}  // namespace

TEST(MenuFocus, TwoPressesThatSkipTheSplashLandOnTheMenuWithPlayFocusedWhenItAppears) {
  const Device devices[] = {
      {"Enter", [](Devices& d) -> bool& { return d.keyboard.enter; }},
      {"Space", [](Devices& d) -> bool& { return d.keyboard.spaceBar; }},
      {"gamepad A", [](Devices& d) -> bool& { return d.pad.a; }},
      {"Escape", [](Devices& d) -> bool& { return d.keyboard.escape; }},
      {"F", [](Devices& d) -> bool& { return d.keyboard.action("Interact"); }},
      {"W", [](Devices& d) -> bool& { return d.keyboard.action("Forward"); }},
      {"a key the game gives no role, or the right mouse button", [](Devices& d) -> bool& { return d.keyboard.anyKey; }},
      {"gamepad X", [](Devices& d) -> bool& { return d.pad.x; }},
      {"gamepad Start", [](Devices& d) -> bool& { return d.pad.start; }},
      {"gamepad right shoulder", [](Devices& d) -> bool& { return d.pad.rightShoulder; }},
  };
  for (const Device& device : devices) {
    SCOPED_TRACE(device.name);
    FrontendWorld f;
    Devices hands;
    f.input.addSource(hands);
    ASSERT_TRUE(f.load("Splash"));
    f.run(1);
    for (int press = 0; press < 2; ++press) {  // a quick double press, 0.2 s apart
      device.button(hands) = true;
      f.run(0.1);
      device.button(hands) = false;
      f.run(0.1);
    }
    EXPECT_TRUE(f.active("MainCanvas"));
    EXPECT_FALSE(f.active("LoadingCanvas"));
    EXPECT_EQ(f.focused(), "") << "nothing to press while Play is still to come";
    f.run(3);
    EXPECT_EQ(f.scene(), "Splash") << "still on the menu, not in the showroom";
    EXPECT_EQ(f.store.get(keys::FreeMode), 0);
    EXPECT_EQ(f.focused(), "MainCanvas/Panel/Play");
    f.input.removeSource(hands);
  }
}

TEST(MenuFocus, ADoubleTapOnTheSplashIsNotAPressOnTheMenuUnderIt) {
  FrontendWorld f;
  ASSERT_TRUE(f.load("Splash"));
  f.run(1);
  const Vec2 middle = f.ui.screenSize() / 2.0f;  // where Free play lies once the menu shows
  for (int tap = 0; tap < 2; ++tap) {
    f.ui.pointerDown(1, middle);
    f.run(0.08);
    f.ui.pointerUp(1, middle);
    f.run(0.12);
  }
  EXPECT_TRUE(f.active("MainCanvas"));
  f.run(1);
  EXPECT_EQ(f.scene(), "Splash");
  EXPECT_TRUE(f.press("MainCanvas/Panel/FreePlay")) << "a moment later the menu takes taps";
  EXPECT_EQ(f.scene(), "Inapp");
}

// A play-tester pressed Tab while Play's place was still filling, landed on Free play and kept
// it once Play came: the keys now wait with the focus for Play.
TEST(MenuFocus, AnArrowOrTabBeforePlayAppearsWaitsForPlay) {
  for (Key key : {Key::Down, Key::Tab}) {
    FrontendWorld f;
    ASSERT_TRUE(f.load("Splash"));
    f.tap(Key::Submit);
    f.run(0.6);
    f.tap(key);
    EXPECT_EQ(f.focused(), "") << "nothing a key can press while Play is on its way";
    f.run(3);
    EXPECT_EQ(f.focused(), "MainCanvas/Panel/Play") << "Play takes the focus when it comes";
    f.tap(Key::Down);
    EXPECT_EQ(f.focused(), "MainCanvas/Panel/FreePlay") << "and the keys move it from there";
  }
}

TEST(MenuFocus, ComingBackFromTheShowroomPlayIsThereAndFocused) {
  FrontendWorld f;
  ASSERT_TRUE(f.load("Splash"));
  f.tap(Key::Submit);
  f.run(3.5);
  ASSERT_TRUE(f.press("MainCanvas/Panel/FreePlay"));
  ASSERT_EQ(f.scene(), "Inapp");
  f.tap(Key::Escape);  // the showroom's Menu button answers Back
  f.frame();
  ASSERT_EQ(f.scene(), "MainMenu");
  EXPECT_TRUE(f.active("MainCanvas/Panel/Play"));
  EXPECT_EQ(f.focused(), "MainCanvas/Panel/Play");
}
