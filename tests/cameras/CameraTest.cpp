/*
 * Drives the track's orbit camera with scripted input and compares its angles and position with
 * worked values after a fixed number of frames. The fixture's base loads the scene and runs one
 * frame before cam and orbit are looked up. Most tests set an axis, run frames, then read orbit.x
 * as the yaw and orbit.y as the pitch; an axis keeps its value until it is set again. The later
 * tests cover a paused world, switching the camera off and on, and the request for the mouse
 * pointer.
 */
#include <gtest/gtest.h>

#include "character/TestTrackWorld.h"
#include "cameras/CameraTarget.h"
#include "cameras/RPGCamera.h"
#include "cameras/RotateCamera.h"

using namespace gh;
using namespace gh::test;

namespace {

struct OrbitCamera : ::testing::Test, TestTrack {
  GameObject& cam = at("OnFoot/PlayerCam");
  RPGCamera& orbit = *cam.getComponent<RPGCamera>();
};

float yawOf(const GameObject& o) { return o.transform().eulerAngles().y; }

}  // namespace

TEST(ClampAngle, WrapsOnceThenLimits) {
  // Input, minimum, maximum, result. One full turn is added or taken off before limiting, so -730
  // becomes -370, which the wide limits of its row let through.
  const float cases[][4] = {{-370, -90, 90, -10}, {370, -90, 90, 10}, {-730, -720, 720, -370},
                            {80, -10, 70, 70},    {-20, -10, 70, -10}, {30, -10, 70, 30}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(RPGCamera::ClampAngle(c[0], c[1], c[2]), c[3]) << c[0];
}

TEST_F(OrbitCamera, PitchStopsAtItsLimits) {
  pad.setAxis("Mouse Y", -10);
  frames(3);
  EXPECT_FLOAT_EQ(orbit.y, 70);
  EXPECT_NEAR(cam.transform().eulerAngles().x, 70, 0.01f);
  // A positive Mouse Y lowers the pitch; the five frames have to cover the 80 degrees from 70 down
  // to -10.
  pad.setAxis("Mouse Y", 10);
  frames(5);
  EXPECT_FLOAT_EQ(orbit.y, -10);
}

TEST_F(OrbitCamera, SwipingTurnsOnlyTheCameraUntilTheDriverIsSteered) {
  const float driverYaw = yawOf(driver());
  pad.setAxis("Mouse X", 1);  // 5 degrees a frame
  frames(6);
  EXPECT_NEAR(orbit.x, 30, 1e-3);
  EXPECT_NEAR(yawOf(cam), 30, 0.01f);
  EXPECT_FLOAT_EQ(yawOf(driver()), driverYaw);

  pad.setAxis("Mouse X", 0);
  pad.setAxis("Horizontal", 0.3f);
  frames(1);
  EXPECT_NEAR(yawOf(driver()), 30, 0.01f) << "the steered driver faces the camera's way";
}

TEST_F(OrbitCamera, AWallPullsTheCameraInFrontOfItAndOtherThingsDoNot) {
  standAt({-15, 0, 32}, 0);  // the high wall is right behind the driver
  frames(1);
  // With nothing in the way the camera would stand at about 32 - 4 * cos(15) = 28.1, so 30.6 shows
  // the wall pulling it forward.
  EXPECT_NEAR(cam.transform().position().z, 30.6f, 0.01f);

  standAt({4, 0, 3.5f}, 0);  // the vehicle (not a wall) is right behind the driver
  frames(1);
  EXPECT_NEAR(cam.transform().position().z, 3.5f - 4 * std::cos(glm::radians(15.0f)), 0.01f);
}

TEST_F(OrbitCamera, APausedGameStillOrbitsButStopsTheTurntable) {
  GameObject& turntable = world.createObject("Turntable");
  turntable.transform().setPosition({0, 2, -10});
  turntable.addComponent<RotateCamera>().target = at("ambulance").ref();
  turntable.addComponent<CameraTarget>().m_TargetOffset = at("ambulance").ref();
  frames(1);
  const Vec3 carAt = at("ambulance").transform().position();
  const Vec3 from = turntable.transform().position() - carAt;
  seconds(1);
  const Vec3 to = turntable.transform().position() - carAt;
  const float turned = glm::degrees(std::atan2(to.x, to.z) - std::atan2(from.x, from.z));
  EXPECT_NEAR(turned, 25, 0.2f);
  const Vec3 look = glm::normalize(at("ambulance").transform().position() - turntable.transform().position());
  EXPECT_GT(glm::dot(turntable.transform().forward(), look), 0.9999f) << "kept turned to the vehicle";

  world.setTimeScale(0);
  const Vec3 held = turntable.transform().position();
  pad.setAxis("Mouse X", 1);
  frames(4);
  EXPECT_EQ(turntable.transform().position(), held);
  EXPECT_NEAR(orbit.x, 20, 1e-3) << "four frames of 5 degrees from where it started";
}

TEST_F(OrbitCamera, ComesOnBehindTheDriverWhereverItLookedBefore) {
  driver().transform().setEulerAngles({0, 120, 0});
  // The orbit yaw is still 0 when the camera goes off, so the 120 below shows it taking up the
  // driver's heading.
  cam.setActive(false);
  frames(1);
  cam.setActive(true);
  frames(1);
  EXPECT_NEAR(orbit.x, 120, 0.01f);
  EXPECT_NEAR(yawOf(cam), 120, 0.01f) << "forward on the stick walks the way the driver faces";
}

TEST_F(OrbitCamera, AsksForThePointerOnlyWhileTheGameRuns) {
  Input& input = *world.service<Input>();
  frames(1);
  EXPECT_TRUE(input.pointerLookAsked());
  world.setTimeScale(0);
  frames(1);
  EXPECT_FALSE(input.pointerLookAsked()) << "a pause gives the pointer back";
  world.setTimeScale(1);

  // A click or a touch on the on-screen controls keeps the pointer free to press them, until the
  // keyboard is used again.
  struct Hand : InputSource {
    InputDevice using_ = InputDevice::None;
    void poll(InputFrame& frame) override {
      if (using_ != InputDevice::None) frame.use(using_, true);
    }
  } hand;
  input.addSource(hand);
  auto use = [&](InputDevice d) {
    hand.using_ = d;
    frames(1);
    // The second frame reports no device, which checks that the last choice holds after the press
    // is over.
    hand.using_ = InputDevice::None;
    frames(1);
  };
  use(InputDevice::Touch);
  EXPECT_FALSE(input.pointerLookAsked()) << "the on-screen stick must take the pointer's press";
  use(InputDevice::Keyboard);
  EXPECT_TRUE(input.pointerLookAsked()) << "back on the keyboard, the mouse looks round again";
  // The local source is destroyed before the fixture's world, so it has to leave the input's list
  // first.
  input.removeSource(hand);
}
