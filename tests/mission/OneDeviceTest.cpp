// Every level finished with one device alone: the autopilot's wishes go through the keyboard,
// a gamepad, or fingers on the on-screen controls of a phone, and nothing else. The arrow keys
// and the touch buttons give only full presses, so the autopilot taps them as a player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "GameComponents.h"
#include "controls/GameControls.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "engine/scene/SceneRefs.h"
#include "engine/input/DeviceMapping.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TouchStick.h"
#include "engine/ui/UiSystem.h"

using namespace gh;

namespace {

// A control that is only on or off, tapped so that over a few frames it gives what a stick
// held part way would.
struct Tapping {
  float owed = 0;
  int next(float wanted) {
    owed += wanted;
    const int on = owed > 0.5f ? 1 : owed < -0.5f ? -1 : 0;
    owed -= float(on);
    return on;
  }
};

// Presses a panel's button as a player without a pointer does: moves the focus on until the
// button has it, then presses it. A key or button goes up between two presses.
class FocusingHands : public AutopilotHands, public InputSource {
 public:
  FocusingHands(Input& input, const FocusNavigator& focus) : input_(input), focus_(focus) { input_.addSource(*this); }
  ~FocusingHands() override { input_.removeSource(*this); }

  bool press(Button& button) override {
    if (downLastFrame_) return false;
    if (focus_.focused() != &button) {
      onward_ = true;
      return false;
    }
    submit_ = true;
    return true;
  }
  void poll(InputFrame& frame) override {
    const bool onward = onward_, submit = submit_;
    downLastFrame_ = onward || submit;
    onward_ = submit_ = false;
    poll(frame, onward, submit);
  }

 protected:
  // The device's state this frame, with the focus moved on or the focused button pressed.
  virtual void poll(InputFrame& frame, bool onward, bool submit) = 0;

 private:
  Input& input_;
  const FocusNavigator& focus_;
  bool onward_ = false, submit_ = false, downLastFrame_ = false;
};

// The arrow keys to drive and walk; Tab to the panel's button and Enter to press it.
class KeyboardHands : public FocusingHands {
 public:
  using FocusingHands::FocusingHands;
  void move(float horizontal, float vertical) override {
    const int x = across_.next(horizontal), y = along_.next(vertical);
    // The arrows, as the second keys of the actions that walk and steer.
    held_.action("Left", 1) = x < 0, held_.action("Right", 1) = x > 0;
    held_.action("Back", 1) = y < 0, held_.action("Forward", 1) = y > 0;
  }
  void letGo() override { held_ = {}; }

 protected:
  void poll(InputFrame& frame, bool onward, bool submit) override {
    KeyboardState k = held_;
    k.tab = onward, k.enter = submit;
    mapKeyboard(gameControls(), k, frame);
  }

 private:
  KeyboardState held_;
  Tapping across_, along_;
};

// The left stick to walk and steer, the triggers for the pedals; the D-pad to the panel's button
// and A to press it.
class GamepadHands : public FocusingHands {
 public:
  using FocusingHands::FocusingHands;
  void move(float horizontal, float vertical) override {
    const bool driving = activeInHierarchy(GameManager::Instance->vehicleCam);
    held_ = {};
    held_.leftStick = {horizontal, driving ? 0 : vertical};
    if (driving) held_.rightTrigger = std::max(vertical, 0.0f), held_.leftTrigger = std::max(-vertical, 0.0f);
  }
  void letGo() override { held_ = {}; }

 protected:
  void poll(InputFrame& frame, bool onward, bool submit) override {
    GamepadState g = held_;
    g.dpadDown = onward, g.a = submit;
    mapGamepad(gameControls(), g, frame);
  }

 private:
  GamepadState held_;
};

// Thumbs on the driving buttons and the on-foot stick, a finger to tap the panel's button.
class TouchHands : public AutopilotHands {
 public:
  TouchHands(World& world, UiSystem& ui) : world_(world), ui_(ui) {}

  void move(float horizontal, float vertical) override {
    if (laidOut("VehicleCanvas/Throttle")) {
      lift(kStick);
      const int x = across_.next(horizontal), y = along_.next(vertical);
      hold(kSteer, x < 0 ? "VehicleCanvas/SteerLeft" : x > 0 ? "VehicleCanvas/SteerRight" : "");
      hold(kPedal, y > 0 ? "VehicleCanvas/Throttle" : y < 0 ? "VehicleCanvas/Brake" : "");
    } else if (const auto stick = laidOut(kStickPath)) {
      lift(kSteer), lift(kPedal);
      const float radius = find(kStickPath)->getComponent<TouchStick>()->radius * stick->scale;
      const Vec2 centre = stick->rect.centre();
      if (held_[kStick].empty()) ui_.pointerDown(kStick, centre);
      held_[kStick] = kStickPath;
      ui_.pointerMove(kStick, centre + Vec2(horizontal, -vertical) * radius * 0.95f);
    }
  }
  void letGo() override {
    for (int finger : {kSteer, kPedal, kStick}) lift(finger);
  }
  bool press(Button& button) override {
    const auto onScreen = laidOut(button.gameObject().path());
    if (!onScreen) return false;
    const bool down = tapping_;
    tapping_ = !tapping_;
    if (!down) ui_.pointerDown(kTap, onScreen->rect.centre());
    else ui_.pointerUp(kTap, onScreen->rect.centre());
    return down;
  }

 private:
  enum Finger { kSteer, kPedal, kStick, kTap };
  static constexpr const char* kStickPath = "Player/FootCanvas/Stick";
  GameObject* find(const std::string& path) const { return world_.activeScene().findPath(path); }
  std::optional<UiSystem::OnScreen> laidOut(const std::string& path) const {
    const GameObject* o = find(path);
    return o ? ui_.onScreen(*o) : std::nullopt;
  }
  void hold(int finger, const std::string& path) {
    if (held_[finger] == path) return;
    lift(finger);
    if (path.empty()) return;
    if (const auto at = laidOut(path)) {
      ui_.pointerDown(finger, at->rect.centre());
      held_[finger] = path;
      where_[finger] = at->rect.centre();
    }
  }
  void lift(int finger) {
    if (held_[finger].empty()) return;
    ui_.pointerUp(finger, where_[finger]);
    held_[finger].clear();
  }

  World& world_;
  UiSystem& ui_;
  Tapping across_, along_;
  std::array<std::string, 3> held_;
  std::array<Vec2, 3> where_{};
  bool tapping_ = false;
};

enum class Device { Keyboard, Gamepad, Touch };

struct OneDeviceMission {
  HeadlessMission run;
  UiSystem ui{run.world};
  FocusNavigator focus{run.world, ui};

  OneDeviceMission(int level, Device device, Vec2 screen) : run(gameContent(), GOLDEN_HOUR_ASSETS, level) {
    ui.setScreenSize(screen);
    run.input.addSource(ui);
    EXPECT_TRUE(run.load());
    if (device == Device::Keyboard) run.startAutopilot(std::make_unique<KeyboardHands>(run.input, focus));
    if (device == Device::Gamepad) run.startAutopilot(std::make_unique<GamepadHands>(run.input, focus));
    if (device == Device::Touch) run.startAutopilot(std::make_unique<TouchHands>(run.world, ui));
  }
  ~OneDeviceMission() {
    run.pilot.reset();
    run.input.removeSource(ui);
  }
};

}  // namespace

TEST(OneDevice, EveryLevelIsFinishedWithTheKeyboardAloneAGamepadAloneAndFingersAlone) {
  const struct {
    Device device;
    const char* name;
    Vec2 screen;
  } devices[] = {{Device::Keyboard, "keyboard", {1280, 720}},
                 {Device::Gamepad, "gamepad", {1920, 1080}},
                 {Device::Touch, "touch on a phone", {1080, 2400}}};
  for (const auto& d : devices)
    for (int level = 1; level <= 10; ++level) {
      SCOPED_TRACE(std::string(d.name) + ", level " + std::to_string(level));
      OneDeviceMission m(level, d.device, d.screen);
      EXPECT_EQ(m.run.playToEnd(), 0) << m.run.said.str();
      EXPECT_EQ(m.run.store.get(keys::SavedLevel), level);
    }
}
