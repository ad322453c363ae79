// The mission played on a touch screen: the real mission scene, its canvases laid out for phone
// and desktop screens, pressed by fingers as a player's would be.
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "cameras/VehicleCamera.h"
#include "engine/physics/VehicleController.h"
#include "vehicles/VehicleSiren.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/render/Minimap.h"
#include "mission/DrivingSettings.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/UiSystem.h"

using namespace gh;

namespace {

struct TouchMission {
  HeadlessMission run;
  UiSystem ui{run.world};

  TouchMission(int level, Vec2 screen) : run(gameContent(), GOLDEN_HOUR_ASSETS, level) {
    ui.setScreenSize(screen);
    run.input.addSource(ui);
    EXPECT_TRUE(run.load());
  }
  ~TouchMission() { run.input.removeSource(ui); }

  // Runs until the level's instruction panel has opened.
  void toThePanel() {
    while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 20) run.frame();
  }
  // The object's rectangle in screen pixels (y down), or an empty one when it is not laid out.
  UiRect onScreen(const GameObject& o) const {
    const auto placed = ui.onScreen(o);
    return placed ? placed->rect : UiRect{};
  }
  void tap(const GameObject& o) {
    const Vec2 at = onScreen(o).centre();
    ui.pointerDown(1, at);
    run.frame();
    ui.pointerUp(1, at);
    run.frame();
  }
  GameObject& find(const std::string& path) { return *run.world.activeScene().findPath(path); }
};

bool inside(const UiRect& inner, Vec2 screen) {
  return inner.min.x >= 0 && inner.min.y >= 0 && inner.max.x <= screen.x && inner.max.y <= screen.y;
}
bool overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

TEST(MissionTouch, PanelsAndDrivingControlsFitEveryScreenWithoutOverlapping) {
  const Vec2 screens[] = {{1280, 720}, {800, 480}, {2400, 1080}, {1080, 2400}};
  for (Vec2 screen : screens) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    TouchMission m(2, screen);
    m.toThePanel();
    GameObject& card = m.find("Instructions/Instruction2/Card");
    EXPECT_TRUE(inside(m.onScreen(card), screen)) << "the instruction panel fits";
    m.tap(m.find("Instructions/Instruction2/Card/Ok"));
    ASSERT_EQ(m.run.world.time().timeScale, 1) << "the panel's button closes it";

    std::vector<UiRect> controls;
    for (TouchButton* b : m.find("VehicleCanvas").getComponentsInChildren<TouchButton>()) {
      const UiRect r = m.onScreen(b->gameObject());
      EXPECT_TRUE(inside(r, screen)) << b->gameObject().name();
      // A thumb needs about 7 mm: some 44 pixels on the smallest screen here.
      EXPECT_GE(std::min(r.size().x, r.size().y), 44) << b->gameObject().name();
      for (const UiRect& other : controls) EXPECT_FALSE(overlap(r, other)) << b->gameObject().name();
      controls.push_back(r);
    }
    EXPECT_EQ(controls.size(), 9u);
  }
}

TEST(MissionTouch, FingersAloneCloseThePanelAndDriveTheVehicle) {
  TouchMission m(2, {1080, 2400});
  m.toThePanel();
  m.tap(m.find("Instructions/Instruction2/Card/Ok"));
  GameObject& car = *GameManager::Instance->vehicle();
  const Vec3 start = car.transform().position();
  const Vec2 throttle = m.onScreen(m.find("VehicleCanvas/Throttle")).centre();
  m.ui.pointerDown(1, throttle);
  for (int i = 0; i < 90; ++i) m.run.frame();
  EXPECT_GT(glm::dot(car.transform().position() - start, car.transform().forward()), 3);

  const Vec2 left = m.onScreen(m.find("VehicleCanvas/SteerLeft")).centre();
  m.ui.pointerDown(2, left);
  for (int i = 0; i < 30; ++i) m.run.frame();
  EXPECT_LT(GameManager::Instance->vehicle()->getComponent<VehicleController>()->steerAngle(), -10) << "two thumbs at once";
}

// One finger on CRUISE: cruise control holds the throttle, and the speed shown rises from 0.
TEST(MissionTouch, CruiseOnOneFingerAndTheSpeedShown) {
  TouchMission m(2, {1080, 2400});
  m.toThePanel();
  m.tap(m.find("Instructions/Instruction2/Card/Ok"));
  const Text& speed = *m.find("VehicleCanvas/Speed/Reading").getComponent<Text>();
  m.run.frame();
  EXPECT_EQ(speed.text, "0 km/h");
  m.tap(m.find("VehicleCanvas/Cruise"));
  for (int i = 0; i < 120; ++i) m.run.frame();
  EXPECT_GT(std::stoi(speed.text), 10) << speed.text;
}

// The settings opened from the pause panel with a finger, each choice seen in the mission at once:
// the minimap gone, the steering and the pedals trading sides, the controls grown (as far as the
// screen allows: on a phone held upright hardly at all) and still clear of each other, and the drive
// going on cruise, quiet, in the near view once resumed.
TEST(MissionTouch, SettingsFromThePauseTakeHoldInTheRunningMission) {
  struct Screen {
    Vec2 size;
    float grown;  // at least, the throttle's width
  };
  for (const Screen screen : {Screen{{1280, 720}, 1.1f}, Screen{{1080, 2400}, 1.0f}}) {
    SCOPED_TRACE(std::to_string(int(screen.size.x)) + "x" + std::to_string(int(screen.size.y)));
    TouchMission m(2, screen.size);
    PlayerSettings settings;  // in memory
    m.run.world.setService<PlayerSettings>(&settings);
    m.toThePanel();
    m.tap(m.find("Instructions/Instruction2/Card/Ok"));
    const UiRect throttleBefore = m.onScreen(m.find("VehicleCanvas/Throttle"));
    m.tap(m.find("VehicleCanvas/Pause"));
    m.tap(m.find("Screens/PausePanel/Card/Settings"));
    ASSERT_TRUE(m.find("Screens/Settings").activeInHierarchy());
    for (const char* button : {"MinimapOff", "LeftHanded", "ButtonsLarger", "CruiseOn", "SirenOff", "ViewAfter"})
      m.tap(m.find(std::string("Screens/Settings/Card/") + button));
    EXPECT_FALSE(m.find("MiniMap").getComponent<MiniMap>()->enabled()) << "gone while still paused";
    m.tap(m.find("Screens/Settings/Card/Back"));
    EXPECT_EQ(m.run.world.time().timeScale, 0);
    m.tap(m.find("Screens/PausePanel/Card/Resume"));
    ASSERT_EQ(m.run.world.time().timeScale, 1);

    std::vector<UiRect> controls;
    for (TouchButton* b : m.find("VehicleCanvas").getComponentsInChildren<TouchButton>()) {
      const UiRect r = m.onScreen(b->gameObject());
      EXPECT_TRUE(inside(r, screen.size)) << b->gameObject().name();
      for (const UiRect& other : controls) EXPECT_FALSE(overlap(r, other)) << b->gameObject().name();
      controls.push_back(r);
    }
    const UiRect throttle = m.onScreen(m.find("VehicleCanvas/Throttle"));
    EXPECT_LT(throttle.max.x, screen.size.x / 2) << "the pedals under the left thumb";
    const UiRect steerLeft = m.onScreen(m.find("VehicleCanvas/SteerLeft"));
    EXPECT_GT(steerLeft.min.x, throttle.max.x) << "the steering under the right";
    EXPECT_LT(steerLeft.max.x, m.onScreen(m.find("VehicleCanvas/SteerRight")).min.x) << "left still left of right";
    EXPECT_GE(throttle.size().x, throttleBefore.size().x * screen.grown);

    GameObject& car = *GameManager::Instance->vehicle();
    EXPECT_FALSE(car.getComponentInChildren<VehicleSiren>(true)->on);
    EXPECT_EQ(m.find("VehicleCam").getComponent<VehicleCamera>()->view(), VehicleCamera::View::Near);
    const Vec3 start = car.transform().position();
    for (int i = 0; i < 90; ++i) m.run.frame();
    EXPECT_GT(glm::dot(car.transform().position() - start, car.transform().forward()), 3) << "on cruise, no finger down";
  }
}
