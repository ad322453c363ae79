/*
 * Puts a chase camera and an ambulance on flat ground and checks where the camera sits and looks.
 * Each test adds a VehicleCamera to a new object, drives it by pad input or by moving objects,
 * advances the world, then compares the two transforms. The camera eases into place, so a settled
 * pose is checked only after a longer run.
 */
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/physics/VehicleCamera.h"
#include "engine/physics/VehicleController.h"

using namespace gh;
using namespace gh::test;

TEST(VehicleCamera, FollowsTheActiveVehicleFromBehindAndAboveAndJumpsAfterATeleport) {
  PhysicsWorld w(&gameContent());
  w.ground(300);
  GameObject& car = w.spawn("Ambulance", {0, 0.3f, -200});
  GameObject& cam = w.world.createObject("VehicleCam");
  VehicleCamera& chase = cam.addComponent<VehicleCamera>();
  // 1 when the camera is straight behind the car, 0 beside it, -1 in front. Dropping y keeps the
  // camera's height from lowering the score.
  auto behindness = [&] {
    const Vec3 d = car.transform().position() - cam.transform().position();
    return glm::dot(glm::normalize(Vec3(d.x, 0, d.z)), car.transform().forward());
  };
  w.world.frame(kFrame);
  EXPECT_EQ(chase.followed(), &car) << "no target set: the active vehicle";
  EXPECT_NEAR(cam.transform().position().y - car.transform().position().y, chase.height, 0.05f);

  w.pad.setAxis("Vertical", 1);
  w.pad.setAxis("Horizontal", 0.5f);
  w.run(1);
  w.pad.setAxis("Horizontal", 0);
  // At 60 frames a second, 1 m in a frame is 60 m/s, while a car at 90 km/h covers about 0.42 m,
  // so normal following stays well under the limit.
  const Vec3 before = cam.transform().position();
  w.world.frame(kFrame);
  EXPECT_LT(glm::length(cam.transform().position() - before), 1.0f) << "eases, never jumps while driving";
  w.run(4);
  EXPECT_GT(behindness(), 0.98f);
  const Vec3 look = glm::normalize(car.transform().position() + Vec3(0, chase.lookHeight, 0) - cam.transform().position());
  EXPECT_GT(glm::dot(cam.transform().forward(), look), 0.999f);

  // The limit below has room to spare, since the straight-line offset sqrt(distance² + height²) is
  // less than distance + height. A camera left behind by the 150 m move is far outside it.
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
  // One tap per row, starting from the chase view, so the fourth tap must wrap round to it.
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
  // The reference stays in lookTowards, so switching the object off must be enough for the camera
  // to drop it.
  goal.setActive(false);
  w.run(4);
  EXPECT_GT(glm::dot(cam.transform().forward(), car.transform().forward()), 0.9f) << "once it is gone, behind again";
}
