// A mission's panels and pause with only a keyboard or only a gamepad: the real mission scene
// with its canvases and the focus navigation as a window has them, the device's buttons going
// through the game's own device mapping. (OneDeviceTest drives every level with one device; this
// one holds what lies around the drive: the Back key's pause and the success panel's button.)
#include <gtest/gtest.h>

#include <functional>

#include "GameComponents.h"
#include "controls/GameControls.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "engine/input/DeviceMapping.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiSystem.h"

using namespace gh;

namespace {

// One device as its driver would read it: a snapshot of its buttons, mapped every frame.
struct Device : InputSource {
  bool gamepad = false;
  KeyboardState keyboard;
  GamepadState pad;
  void poll(InputFrame& frame) override { gamepad ? mapGamepad(gameControls(), pad, frame) : mapKeyboard(gameControls(), keyboard, frame); }
};

// What a player holds on each device to press a panel's button and to pause.
using Hold = std::function<void(Device&, bool)>;
struct DeviceCase {
  const char* name;
  bool gamepad;
  Hold submit, pause;
};

const DeviceCase kDevices[] = {
    {"keyboard Enter and Escape", false, [](Device& d, bool on) { d.keyboard.enter = on; },
     [](Device& d, bool on) { d.keyboard.escape = on; }},
    {"keyboard Space and Escape", false, [](Device& d, bool on) { d.keyboard.action("Jump") = d.keyboard.spaceBar = on; },
     [](Device& d, bool on) { d.keyboard.escape = on; }},
    {"gamepad A and Start", true, [](Device& d, bool on) { d.pad.a = on; }, [](Device& d, bool on) { d.pad.start = on; }},
    {"gamepad A and B", true, [](Device& d, bool on) { d.pad.a = on; }, [](Device& d, bool on) { d.pad.b = on; }},
};

struct DeviceMission {
  HeadlessMission run;
  UiSystem ui{run.world};
  FocusNavigator navigator{run.world, ui};
  Device device;

  explicit DeviceMission(const DeviceCase& c) : run(gameContent(), GOLDEN_HOUR_ASSETS, 2) {
    device.gamepad = c.gamepad;
    ui.setScreenSize({1280, 720});
    run.input.addSource(ui);
    run.input.addSource(device);
    EXPECT_TRUE(run.load());
  }
  ~DeviceMission() {
    run.input.removeSource(device);
    run.input.removeSource(ui);
  }

  void frames(double s) {
    for (int n = int(s * 60 + 0.5); n > 0; --n) run.frame();
  }
  // Held for one frame and let go, then a frame for what it did to show.
  void press(const Hold& button) {
    button(device, true);
    run.frame();
    button(device, false);
    run.frame();
  }
  GameManager& game() { return *GameManager::Instance; }
  bool shown(const char* path) {
    const GameObject* o = run.world.activeScene().findPath(path);
    return o && o->activeInHierarchy();
  }
  std::string focused() const {
    const Button* b = navigator.focused();
    return b ? b->gameObject().path() : "";
  }
};

}  // namespace

TEST(DevicesOnly, TheBackKeyPausesAndResumesAndSubmitLeadsOnFromTheSuccessPanel) {
  for (const DeviceCase& c : kDevices) {
    SCOPED_TRACE(c.name);
    DeviceMission m(c);
    while (m.run.world.time().timeScale != 0 && m.run.world.time().unscaledTime < 20) m.run.frame();
    ASSERT_TRUE(m.game().manager->instructionPanels[1]->activeInHierarchy());
    m.frames(0.5);
    EXPECT_EQ(m.focused(), "Instructions/Instruction2/Card/Ok") << "the panel's button has the focus";
    m.press(c.submit);
    ASSERT_EQ(m.run.world.time().timeScale, 1) << "the device's submit closes the instruction panel";
    m.frames(1);

    // Paused by the device's Back or Start, it stays paused until pressed again.
    m.press(c.pause);
    m.frames(1);
    EXPECT_TRUE(m.game().PausePanel->activeInHierarchy()) << "pauses, and stays paused";
    EXPECT_EQ(m.run.world.time().timeScale, 0);
    m.press(c.pause);
    EXPECT_FALSE(m.game().PausePanel->activeInHierarchy()) << "the same key resumes";
    EXPECT_EQ(m.run.world.time().timeScale, 1);
    EXPECT_TRUE(m.game().vehicleCanvas->activeInHierarchy()) << "with the driving controls back";

    m.run.startAutopilot();
    ASSERT_EQ(m.run.playToEnd(), 0) << m.run.said.str();
    ASSERT_TRUE(m.game().SuccessPanel->activeInHierarchy());
    m.run.pilot.reset();  // its hands off the controls: from here on only the device
    m.frames(1);
    EXPECT_EQ(m.focused(), "Screens/SuccessPanel/Card/NextLevel");
    m.press(c.submit);
    m.frames(0.1);
    EXPECT_EQ(m.run.scenes.currentScene(), "LevelSelector") << "the success panel's button leads on";
  }
}

// The settings reached from the pause panel with the device alone, and their keys screen; the
// Back key steps back out of each to the panel, the mission paused all the while, and resumes
// from there as it always does.
TEST(DevicesOnly, TheSettingsOpenOverThePausePanelAndBackReturnsToItStillPaused) {
  const Hold down = [](Device& d, bool on) { d.keyboard.arrowDown = d.pad.dpadDown = on; };
  for (const DeviceCase& c : kDevices) {
    SCOPED_TRACE(c.name);
    DeviceMission m(c);
    PlayerSettings settings;  // in memory
    m.run.world.setService<PlayerSettings>(&settings);
    while (m.run.world.time().timeScale != 0 && m.run.world.time().unscaledTime < 20) m.run.frame();
    m.frames(0.5);
    m.press(c.submit);  // the instruction panel's OK
    m.frames(1);
    m.press(c.pause);
    m.frames(0.2);
    m.press(down);
    EXPECT_EQ(m.focused(), "Screens/PausePanel/Card/Settings");
    m.press(c.submit);
    EXPECT_TRUE(m.shown("Screens/Settings"));
    EXPECT_FALSE(m.shown("Screens/PausePanel")) << "in the pause panel's place";
    m.frames(0.2);
    EXPECT_EQ(m.focused(), "Screens/Settings/Card/MusicQuieter");
    m.press(c.submit);
    EXPECT_EQ(settings.get(PlayerSettings::kMusicVolume), 90) << "works on a paused clock";
    // The keys screen over them, and the Back key out of it to the settings again.
    m.run.world.activeScene().findPath("Screens/Settings/Card/Keys")->getComponent<Button>()->press();
    m.frames(0.2);
    EXPECT_TRUE(m.shown("Screens/Keys"));
    EXPECT_EQ(m.focused(), "Screens/Keys/Card/Forward1");
    m.press(c.pause);
    EXPECT_FALSE(m.shown("Screens/Keys"));
    EXPECT_TRUE(m.shown("Screens/Settings"));
    m.frames(0.2);
    m.press(c.pause);
    EXPECT_FALSE(m.shown("Screens/Settings"));
    EXPECT_TRUE(m.shown("Screens/PausePanel")) << "Back returns to the pause panel";
    EXPECT_EQ(m.run.world.time().timeScale, 0) << "with the mission still paused";
    m.frames(0.2);
    m.press(c.pause);
    EXPECT_EQ(m.run.world.time().timeScale, 1) << "and from there the Back key resumes";
  }
}
