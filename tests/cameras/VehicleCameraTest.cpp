#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "cameras/VehicleCamera.h"
#include "engine/render/Camera.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempDir.h"

using namespace gh;
using namespace gh::test;

namespace {

// How squarely the camera stands behind the vehicle: 1 straight behind, 0 beside it.
float behindness(const GameObject& cam, const GameObject& car) {
  const Vec3 d = car.transform().position() - cam.transform().position();
  return glm::dot(glm::normalize(Vec3(d.x, 0, d.z)), car.transform().forward());
}

// A vehicle on a plain and its chase camera.
struct Chase {
  PhysicsWorld w{&gameContent()};
  GameObject& car;
  GameObject& cam;
  VehicleCamera& chase;
  explicit Chase(Vec3 at)
      : car((w.ground(300), w.spawn("Ambulance", at))),
        cam(w.world.createObject("VehicleCam")),
        chase(cam.addComponent<VehicleCamera>()) {}
};

}  // namespace

TEST(VehicleCamera, FollowsTheActiveVehicleFromBehindAndAboveAndJumpsAfterATeleport) {
  Chase c({0, 0.3f, -200});
  auto& [w, car, cam, chase] = c;
  w.world.frame(kFrame);
  EXPECT_EQ(chase.followed(), &car) << "no target set: the active vehicle";
  EXPECT_NEAR(cam.transform().position().y - car.transform().position().y, chase.height, 0.05f);

  w.pad.setAxis("Vertical", 1);
  w.pad.setAxis("Horizontal", 0.5f);
  w.run(1);
  w.pad.setAxis("Horizontal", 0);
  const Vec3 before = cam.transform().position();
  w.world.frame(kFrame);
  EXPECT_LT(glm::length(cam.transform().position() - before), 1.0f) << "eases, never jumps while driving";
  w.run(4);
  EXPECT_GT(behindness(cam, car), 0.98f);
  const Vec3 look = glm::normalize(car.transform().position() + Vec3(0, chase.lookHeight, 0) - cam.transform().position());
  EXPECT_GT(glm::dot(cam.transform().forward(), look), 0.999f);

  car.transform().setPosition(car.transform().position() + Vec3(150, 0, 0));
  w.run(0.1);
  EXPECT_LT(glm::length(cam.transform().position() - car.transform().position()), chase.distance + chase.height + 1);
}

TEST(VehicleCamera, TheCameraButtonStepsThroughNearFarAndLookBackViews) {
  PhysicsWorld w(&gameContent());
  w.ground(300);
  GameObject& car = w.spawn("Ambulance", {0, 0.3f, 0});
  GameObject& cam = w.world.createObject("VehicleCam");
  VehicleCamera& chase = cam.addComponent<VehicleCamera>();
  w.run(1);
  struct Step {
    VehicleCamera::View view;
    float distance;  // behind the vehicle, along its forward axis (negative: in front)
  };
  const Step steps[] = {{VehicleCamera::View::Near, chase.nearDistance},
                        {VehicleCamera::View::Far, chase.farDistance},
                        {VehicleCamera::View::LookBack, -chase.distance},
                        {VehicleCamera::View::Chase, chase.distance}};
  for (const Step& s : steps) {
    w.pad.tapButton("Camera");
    w.run(4);
    EXPECT_EQ(chase.view(), s.view);
    const Vec3 d = car.transform().position() - cam.transform().position();
    EXPECT_NEAR(glm::dot(d, car.transform().forward()), s.distance, 0.3f) << int(s.view);
  }
}

TEST(VehicleCamera, AStoppedVehicleNearTheNextGoalIsShownTheWayThere) {
  PhysicsWorld w(&gameContent());
  w.ground(300);
  GameObject& car = w.spawn("Ambulance", {0, 0.3f, 0});
  GameObject& goal = w.world.createObject("Gate");
  goal.transform().setPosition({30, 0, 0});  // off to the right of a vehicle facing +z
  GameObject& cam = w.world.createObject("VehicleCam");
  VehicleCamera& chase = cam.addComponent<VehicleCamera>();
  chase.lookTowards = {goal.ref()};
  w.run(4);
  const Vec3 look = cam.transform().forward();
  EXPECT_GT(glm::dot(glm::normalize(Vec3(look.x, 0, look.z)), Vec3(1, 0, 0)), 0.95f) << "looks past the vehicle at it";
  goal.setActive(false);
  w.run(4);
  EXPECT_GT(glm::dot(cam.transform().forward(), car.transform().forward()), 0.9f) << "once it is gone, behind again";
}

// A player who turns hard or glances off a wall sees the road ahead again within about a second,
// even beside the next gate, where a stopped vehicle would be shown the way.
TEST(VehicleCamera, BackBehindTheVehicleWithinASecondOfATurnOrAHit) {
  Chase c({0, 0.3f, -200});
  auto& [w, car, cam, chase] = c;
  GameObject& goal = w.world.createObject("Gate");
  chase.lookTowards = {goal.ref()};
  w.run(0.5);

  w.pad.setAxis("Vertical", 0.7f);
  w.run(3);
  w.pad.setAxis("Horizontal", 1);
  w.run(1.5);
  w.pad.setAxis("Horizontal", 0);
  w.run(1);
  EXPECT_GT(behindness(cam, car), 0.966f) << "within 15 degrees a second after the turn";

  // Into a wall, with the gate 25 m off to the side: at 30 degrees, sliding along it, and square
  // on, pinned against it with the throttle held.
  for (float slant : {30.0f, 90.0f}) {
    SCOPED_TRACE(slant);
    const Vec3 at = car.transform().position(), ahead = car.transform().forward();
    const Vec3 side{ahead.z, 0, -ahead.x};
    const float a = glm::radians(slant);
    GameObject& wall = w.box("Wall", at + ahead * 20.0f + kUp * 2.0f, {60, 4, 1});
    wall.transform().setRotation(glm::quatLookAt(-(ahead * std::sin(a) + side * std::cos(a)), kUp));
    goal.transform().setPosition(at + ahead * 15.0f + side * 25.0f);
    w.pad.setAxis("Vertical", 1);
    int frames = 0;
    // The hit: the vehicle turned aside by the wall, or stopped by it.
    auto hit = [&] { return glm::dot(car.transform().forward(), ahead) < 0.985f || glm::length(car.getComponent<RigidBody>()->velocity()) < 3; };
    while (frames < 600 && (frames < 30 || !hit())) w.world.frame(kFrame), ++frames;
    ASSERT_LT(frames, 600) << "it hit the wall";
    w.run(1);
    EXPECT_GT(behindness(cam, car), 0.966f) << "within 15 degrees a second after the hit";
    // Backing off the wall to drive on.
    w.pad.setAxis("Vertical", -1);
    w.run(2);
    w.world.destroy(wall);
    w.pad.setAxis("Vertical", 0.7f);
    w.run(2);
  }
}

// Backed up to a building, the far view keeps out of it as the chase view does, and none of
// them ends up inside the vehicle's own body (a screen of the inside of its roof).
TEST(VehicleCamera, EveryViewKeepsOutOfABuildingBehindTheVehicle) {
  PhysicsWorld w(&gameContent());
  w.ground(300);
  GameObject& car = w.spawn("Ambulance", {0, 0.3f, 0});
  w.box("Building", {0, 10, -13.3f}, {40, 20, 20});  // its face 0.6 m behind the vehicle's back
  GameObject& cam = w.world.createObject("VehicleCam");
  VehicleCamera& chase = cam.addComponent<VehicleCamera>();
  cam.addComponent<Camera>();
  w.run(1);
  for (VehicleCamera::View view : {VehicleCamera::View::Chase, VehicleCamera::View::Near, VehicleCamera::View::Far}) {
    chase.setView(view);
    for (int frame = 0; frame < 180; ++frame) {
      w.world.frame(kFrame);
      const Vec3 p = cam.transform().position();
      ASSERT_GT(p.z, -3.3f + 0.3f) << "view " << int(view) << " at frame " << frame << ": inside the building";
      const Vec3 aim = car.transform().position() + kUp * chase.lookHeight;
      ASSERT_FALSE(w.physics.lineCast(aim, p)) << "view " << int(view) << ": a wall between the camera and the vehicle";
      const Vec3 local = car.transform().inverseTransformPoint(p);
      const BoxCollider& body = *car.getComponentsInChildren<BoxCollider>().front();
      const Vec3 half = body.size * 0.5f + Vec3(0.55f);  // the near plane's corners
      const Vec3 off = glm::abs(local - car.transform().inverseTransformPoint(body.transform().position()));
      ASSERT_FALSE(off.x < half.x && off.y < half.y && off.z < half.z)
          << "view " << int(view) << " at frame " << frame << ": inside the vehicle";
    }
  }
}

// The chase camera's numbers have ranges of their own: a height of 1e20 or a distance of 3e38
// would turn into NaN poses, so a scene giving one is refused with its line and field.
TEST(VehicleCamera, ANumberOutsideItsRangeRefusesTheScene) {
  const std::pair<const char*, const char*> cases[] = {
      {"height = 1e20", "Checked.scene:3: object Cam, component VehicleCamera, field height: must be from -100 to 1000, not 1e+20"},
      {"distance = 3e38", "Checked.scene:3: object Cam, component VehicleCamera, field distance: must be from 0 to 1000"},
      {"turnSharpness = -3e38", "Checked.scene:3: object Cam, component VehicleCamera, field turnSharpness"},
      {"height = 1000", nullptr},
  };
  TempDir dir;
  World world(gameComponents());
  world.console().setEcho(false);
  for (const auto& [field, fault] : cases) {
    dir.write("scenes/Checked.scene", std::string("object Cam\n  component VehicleCamera\n    ") + field + "\n");
    const SceneBuild built = buildScene(world, prepareScene(gameContent().assets(dir.path()), "Checked"));
    if (!fault) {
      EXPECT_TRUE(built.errors.empty()) << field;
      continue;
    }
    ASSERT_EQ(built.errors.size(), 1u) << field;
    EXPECT_THAT(built.errors.front(), ::testing::HasSubstr(fault));
  }
}
