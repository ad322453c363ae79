// The demo city as a player meets it: loaded headless, the ambulance driven by keys and by the
// on-screen pedals, watched by the chase camera and the minimap.
#include <gmock/gmock.h>

#include "GameComponents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Camera.h"
#include "engine/render/Minimap.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/UiSystem.h"

using namespace gh;

namespace {

constexpr double kFrame = 1.0 / 60;

// The members are built in this order and destroyed in reverse. The world comes first because the
// systems below it hold on to it, and so it also outlives them.
struct City {
  World world{gameComponents()};
  Physics physics{world};
  UiSystem ui{world};  // before the input, as the game sets them up: taps count in their frame
  Input input{world};
  ScriptedInput keys;
  RenderWorld renderWorld{world};
  SceneManager scenes{world, gameContent().assets(GOLDEN_HOUR_ASSETS)};

  // The content is installed before the scene is loaded, and both input sources are added before
  // the first frame runs. The tests therefore start from a loaded city that has already run for 60
  // frames.
  City() {
    gameContent().install(world);
    world.console().setEcho(false);
    input.addSource(ui);
    input.addSource(keys);
    EXPECT_TRUE(scenes.loadNow("City"));
    run(1);  // settled on its wheels
  }
  void run(double seconds) {
    // Rounding to the nearest whole frame makes run(kFrame) exactly one frame and run(4) 240 of
    // them, whatever the division leaves behind the point.
    for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) world.frame(kFrame);
  }
  GameObject& ambulance() { return *world.find("Ambulance"); }
  // The on-screen control's centre on a 1280 x 720 screen, in pixels.
  Vec2 screenPointOf(const char* path) {
    for (const CanvasLayout& layout : ui.layouts())
      if (const UiNode* n = layout.find(world.activeScene().findPath(path))) {
        // The rectangle is in the canvas's own units, so the scale turns its centre into pixels.
        // Its y runs the opposite way from the pointer's, hence the subtraction from the screen
        // height.
        const Vec2 c = n->rect.centre() * layout.scale;
        return {c.x, ui.screenSize().y - c.y};
      }
    ADD_FAILURE() << "no control " << path;
    return {};
  }
};

}  // namespace

TEST(CityScene, TheAmbulanceDrivesNorthOnTheKeysAndTurnsOnTheSteering) {
  City city;
  const Vec3 start = city.ambulance().transform().position();
  city.keys.setAxis("Vertical", 1);
  city.run(4);
  const Vec3 after = city.ambulance().transform().position();
  EXPECT_GT(after.z - start.z, 15) << "up the start's road";
  EXPECT_LT(std::abs(after.x - start.x), 2) << "and straight";
  EXPECT_GT(city.ambulance().transform().up().y, 0.95f) << "on its wheels";

  // Vertical has not been set back to 0, so the steering is tried on a moving vehicle; a standing
  // one would not turn.
  city.keys.setAxis("Horizontal", 1);
  city.run(2);
  EXPECT_GT(city.ambulance().transform().forward().x, 0.1f) << "steering right turns towards +x";
  EXPECT_EQ(city.renderWorld.activeCamera()->gameObject().name(), "ChaseCamera");
  EXPECT_EQ(city.renderWorld.minimaps.items().front()->target.get(), &city.ambulance());
}

TEST(CityScene, TheOnScreenPedalsDriveTheAmbulanceToo) {
  City city;
  const Vec3 start = city.ambulance().transform().position();
  const Vec2 throttle = city.screenPointOf("Hud/Throttle");
  const VehicleController& vehicle = *city.ambulance().getComponent<VehicleController>();
  // The finger stays down through the whole run, and the release below uses the same pointer id,
  // 1. The brake gets an id of its own.
  city.ui.pointerDown(1, throttle);
  city.run(4);
  const float cruising = vehicle.speedKmh();
  EXPECT_GT(cruising, 20);
  EXPECT_GT(city.ambulance().transform().position().z - start.z, 5);
  city.ui.pointerUp(1, throttle);

  const Vec2 brake = city.screenPointOf("Hud/Brake");
  city.ui.pointerDown(2, brake);
  float slowest = cruising;
  // Two seconds, looked at one frame at a time. The pedal goes on to reverse the vehicle, so the
  // speed at the end may be well away from 0; the smallest absolute value catches the moment it
  // passes through.
  for (int i = 0; i < 120; ++i) {
    city.run(kFrame);
    slowest = std::min(slowest, std::abs(vehicle.speedKmh()));
  }
  EXPECT_LT(slowest, 3) << "the brake pedal stops it (and then reverses)";
}
