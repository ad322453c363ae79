// The game's fleet on a flat plain: each vehicle's prefab driven the way a player drives it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/VehicleController.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct Vehicles : ::testing::Test, PhysicsWorld {
  Vehicles() : PhysicsWorld(&gameContent()) { ground(400); }

  VehicleController& place(const std::string& prefab, Vec3 at = {0, 0.3f, -300}) {
    GameObject& car = spawn(prefab, at);
    run(1);  // settle on the springs
    return *car.getComponent<VehicleController>();
  }
  // Full throttle until the speed is reached (or a minute has gone); returns the seconds taken.
  double accelerateTo(VehicleController& v, float kmh) {
    pad.setAxis("Vertical", 1);
    int frames = 0;
    while (v.speedKmh() < kmh && frames < 3600) world.frame(kFrame), ++frames;
    return frames / 60.0;
  }
  static float upright(const VehicleController& v) { return v.transform().up().y; }
  static bool allWheelsDown(const VehicleController& v) {
    for (int i = 0; i < v.wheelCount(); ++i)
      if (!v.wheelOnGround(i)) return false;
    return v.wheelCount() > 0;
  }
};

const char* const kFleet[] = {"Ambulance", "BoxAmbulance", "RescueSuv", "RapidResponse", "RescueTruck"};

}  // namespace

TEST_F(Vehicles, EveryVehicleAcceleratesPlausiblyAndStaysUprightThroughHardTurns) {
  for (const char* name : kFleet) {
    SCOPED_TRACE(name);
    VehicleController& v = place(name, {0, 0.3f, -300});
    EXPECT_TRUE(allWheelsDown(v));

    pad.setAxis("Vertical", 1);
    run(5);
    EXPECT_GT(v.speedKmh(), 55);
    EXPECT_LT(v.speedKmh(), v.topSpeed + 1);
    EXPECT_GT(upright(v), 0.99f);
    EXPECT_GT(v.engineSpeed(), 0.3f);
    EXPECT_GT(v.getComponent<AudioSource>()->pitch, v.idlePitch) << "the engine note rises with the revs";

    // Near top speed: full lock one way, then a slalom.
    accelerateTo(v, v.topSpeed * 0.93f);
    float worst = 1;
    for (int i = 0; i < 600; ++i) {
      pad.setAxis("Horizontal", i < 240 ? 1.0f : ((i / 40) % 2 ? 1.0f : -1.0f));
      world.frame(kFrame);
      worst = std::min(worst, upright(v));
    }
    EXPECT_GT(worst, 0.9f);
    EXPECT_TRUE(allWheelsDown(v));
    pad.releaseAll();
    world.destroy(v.gameObject());
    world.frame(kFrame);
  }
}

TEST_F(Vehicles, AmbulanceFigures) {
  VehicleController& v = place("Ambulance");
  EXPECT_LT(accelerateTo(v, 50), 5.0) << "0 to 50 km/h";
  run(20);
  EXPECT_NEAR(v.speedKmh(), 90, 4) << "top speed";

  // Braking from 60 km/h with the pedal, and with the mission's drag of 5 and no pedal at all.
  for (bool byDrag : {false, true}) {
    SCOPED_TRACE(byDrag ? "drag 5" : "brake pedal");
    pad.setAxis("Vertical", -1);
    while (v.speedKmh() > 1) world.frame(kFrame);
    accelerateTo(v, 60);
    const Vec3 start = v.transform().position();
    RigidBody& rb = *v.getComponent<RigidBody>();
    if (byDrag) {
      pad.setAxis("Vertical", 0);
      rb.drag = 5;
    } else {
      pad.setAxis("Vertical", -1);
    }
    for (int i = 0; i < 300 && v.speedKmh() > 0.5f; ++i) world.frame(kFrame);
    const float distance = glm::length(v.transform().position() - start);
    EXPECT_LT(distance, byDrag ? 6.0f : 22.0f);
    EXPECT_LT(v.speedKmh(), 0.5f);
    rb.drag = 0;
  }
}

TEST_F(Vehicles, EveryVehicleLandsAJumpOffARampOnItsWheels) {
  // A 10 degree ramp, 12 m long, that ends 2 m up in the air.
  GameObject& ramp = box("Ramp", {0, 0.55f, -236}, {8, 1, 12});
  ramp.transform().setEulerAngles({-10, 0, 0});
  for (const char* name : kFleet) {
    SCOPED_TRACE(name);
    VehicleController& v = place(name, {0, 0.3f, -300});
    accelerateTo(v, 70);
    pad.setAxis("Vertical", 0.5f);
    bool flew = false;
    float worst = 1;
    for (int i = 0; i < 240; ++i) {
      world.frame(kFrame);
      flew = flew || v.transform().position().y > 1.5f;
      worst = std::min(worst, upright(v));
    }
    EXPECT_TRUE(flew);
    EXPECT_GT(worst, 0.8f);
    EXPECT_TRUE(allWheelsDown(v));
    EXPECT_GT(v.speedKmh(), 30) << "drives on after landing";
    pad.releaseAll();
    world.destroy(v.gameObject());
    world.frame(kFrame);
  }
}

TEST_F(Vehicles, SteerRightWithPositiveHorizontalAndReverseSlowlyOnTheBrakePedal) {
  VehicleController& v = place("Ambulance", {0, 0.3f, 0});
  pad.setAxis("Vertical", 0.6f);
  pad.setAxis("Horizontal", 1);
  run(3);
  EXPECT_GT(v.transform().position().x, 3);
  EXPECT_GT(v.transform().eulerAngles().y, 20);
  EXPECT_LT(v.transform().eulerAngles().y, 180);

  pad.setAxis("Horizontal", 0);
  pad.setAxis("Vertical", -1);
  run(8);
  EXPECT_LT(v.speedKmh(), -15) << "backwards";
  EXPECT_GT(v.speedKmh(), -v.reverseSpeed - 1);
}

TEST_F(Vehicles, TheHandbrakeOnJumpStopsAVehicleThatWouldCoastOn) {
  VehicleController& v = place("Ambulance");
  accelerateTo(v, 50);
  pad.setAxis("Vertical", 0);
  run(2);
  const float coasting = v.speedKmh();
  EXPECT_GT(coasting, 35) << "coasting loses little";
  pad.setButton("Jump", true);
  run(2);
  EXPECT_LT(v.speedKmh(), coasting - 25);
}

TEST_F(Vehicles, NobodyAtTheWheelMeansTheControlsAreIgnoredAndTheBrakesHeld) {
  GameObject& cam = world.createObject("VehicleCam");
  VehicleController& v = place("Ambulance", {0, 0.3f, 0});
  v.driveWhileActive = cam.ref();
  cam.setActive(false);
  const Vec3 parked = v.transform().position();
  pad.setAxis("Vertical", 1);
  run(2);
  EXPECT_FALSE(v.driven());
  EXPECT_LT(glm::length(v.transform().position() - parked), 0.05f);
  cam.setActive(true);
  run(2);
  EXPECT_GT(v.speedKmh(), 15);
}

TEST_F(Vehicles, DrivingThroughAGateGivesOneEnterAndOneExitToTheVehicle) {
  GameObject& gate = box("Gate", {0, 1.5f, -270}, {8, 3, 1}, /*trigger=*/true);
  VehicleController& v = place("Ambulance");
  logTriggers(gate);
  logTriggers(v.gameObject());
  accelerateTo(v, 40);
  run(4);
  EXPECT_THAT(takeTriggerLines(), ElementsAre("Gate enter Ambulance", "Ambulance enter Gate", "Gate exit Ambulance",
                                              "Ambulance exit Gate"));
}

TEST_F(Vehicles, TeleportingAGateAwayFromTheVehicleInsideItReportsTheExit) {
  VehicleController& v = place("Ambulance");
  GameObject& gate = box("Gate", v.transform().position() + Vec3(0, 1.5f, 0), {8, 3, 8}, /*trigger=*/true);
  logTriggers(v.gameObject());
  run(0.5);
  EXPECT_THAT(takeTriggerLines(), ElementsAre("Ambulance enter Gate"));
  gate.transform().setPosition({100, 1.5f, 100});
  world.frame(kFrame);
  EXPECT_THAT(takeTriggerLines(), ElementsAre("Ambulance exit Gate"));
  run(0.5);
  EXPECT_THAT(takeTriggerLines(), IsEmpty());
}

// Pinned nose first against a wall, a vehicle backs off as briskly as a real car: three metres
// in under two seconds of reverse.
TEST_F(Vehicles, EveryVehicleDrivenIntoAWallBacksOffItBriskly) {
  box("Wall", {0, 2, -270}, {30, 4, 1});
  for (const char* name : kFleet) {
    SCOPED_TRACE(name);
    VehicleController& v = place(name, {0, 0.3f, -290});
    pad.setAxis("Vertical", 1);
    run(4);
    const float pinnedAt = v.transform().position().z;
    EXPECT_LT(std::abs(v.speedKmh()), 2) << "pinned";
    pad.setAxis("Vertical", -1);
    int frames = 0;
    while (pinnedAt - v.transform().position().z < 3 && frames < 600) world.frame(kFrame), ++frames;
    EXPECT_LT(frames / 60.0, 2.0);
    pad.releaseAll();
    world.destroy(v.gameObject());
    world.frame(kFrame);
  }
}

// Cruise holds a town speed that corners can be taken at (a player steering with one finger went
// from 30 to 88 km/h in ten seconds on full throttle); the throttle still goes faster.
TEST_F(Vehicles, CruiseHoldsATownSpeedAndTurnsOffAndTheBrakeStillBrakes) {
  VehicleController& v = place("Ambulance", {0, 0.3f, -200});
  pad.tapButton("Cruise");
  run(3);
  EXPECT_TRUE(v.autoAccelerate);
  EXPECT_GT(v.speedKmh(), 20) << "no pedal, and it drives on";
  run(7);
  EXPECT_NEAR(v.speedKmh(), 45, 4) << "held, not full throttle";
  pad.setAxis("Vertical", 1);
  run(3);
  EXPECT_GT(v.speedKmh(), 55) << "the throttle still adds";
  pad.setAxis("Vertical", -1);
  run(3);
  EXPECT_LT(v.speedKmh(), 1) << "the brake pedal still brakes";
  pad.setAxis("Vertical", 0);
  pad.tapButton("Cruise");
  run(2);
  EXPECT_FALSE(v.autoAccelerate);
  EXPECT_LT(v.speedKmh(), 5);
}

// A glancing hit on a wall turns a vehicle along it and lets it drive on, rather than stopping it
// dead: a player who brushes a building keeps most of the speed.
TEST_F(Vehicles, EveryVehicleThatHitsAWallAt35DegreesSlidesAlongIt) {
  // The wall runs along z at x = 6, and the vehicles head 35 degrees to the right of +z (with the
  // friction of a tyre on the chassis they stopped dead, under 10 km/h).
  box("Wall", {6.5f, 2, -200}, {1, 4, 300});
  for (const char* name : kFleet) {
    SCOPED_TRACE(name);
    VehicleController& v = place(name, {0, 0.3f, -330});
    RigidBody& body = *v.getComponent<RigidBody>();
    body.setRotation(eulerToQuat({0, 35, 0}));
    body.setVelocity(eulerToQuat({0, 35, 0}) * kForward * (60 / 3.6f));
    pad.setAxis("Vertical", 0.5f);
    run(2);
    EXPECT_GT(v.transform().position().z, -330 + 20) << "it went on along the wall";
    EXPECT_GT(v.speedKmh(), 35) << "and kept most of its speed";
    EXPECT_LT(v.transform().position().x, 6) << "on its own side of the wall";
    pad.releaseAll();
    world.destroy(v.gameObject());
    world.frame(kFrame);
  }
}
