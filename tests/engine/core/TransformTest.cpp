/*
 * Pins down the rotation conventions and pose arithmetic that transforms keep. A table checks
 * Euler angles against forward vectors worked out by hand and then turns them back into angles.
 * After that, objects in a world are posed under a parent, aimed, orbited and spun, and each check
 * reads the pose left by the calls before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Recorder.h"

using namespace gh;
using namespace gh::test;

namespace {
void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_LT(glm::distance(a, b), tol) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                      << ", " << b.z << ")";
}
}  // namespace

TEST(Transform, EulerAnglesFollowTheWorldAxes) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  };
  // In the last row, yaw 45 and pitch 30 give about (0.612, -0.5, 0.612). The roll of 10 turns
  // about forward itself, so only the round trip can show it.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},    // yaw right
      {{0, 180, 0}, {0, 0, -1}},  // the turn-around heading
      {{0, 270, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},   // positive pitch looks down
      {{30, 45, 10}, {glm::sin(glm::radians(45.f)) * glm::cos(glm::radians(30.f)), -glm::sin(glm::radians(30.f)),
                      glm::cos(glm::radians(45.f)) * glm::cos(glm::radians(30.f))}},
  };
  for (const Case& c : cases) {
    expectNear(eulerToQuat(c.euler) * kForward, c.forward);
    expectNear(quatToEuler(eulerToQuat(c.euler)), c.euler, 1e-2f);
  }
  // A negative yaw returns as its positive equivalent: -90 + 360 = 270.
  expectNear(quatToEuler(eulerToQuat({0, -90, 0})), {0, 270, 0}, 1e-2f);
}

TEST(Transform, ChildPoseFollowsParentAndLookAtAndRotateAround) {
  World world(testRegistry());
  GameObject& parent = world.createObject("p");
  GameObject& child = world.createObject("c", &parent);
  parent.transform().setPosition({0, 0, 10});
  parent.transform().setEulerAngles({0, 90, 0});
  child.transform().setLocalPosition({0, 0, 2});
  // The parent's yaw of 90 turns the child's local +z into world +x, so (0, 0, 10) + (2, 0, 0).
  expectNear(child.transform().position(), {2, 0, 10});
  expectNear(child.transform().forward(), {1, 0, 0});

  child.transform().lookAt({2, 5, 10});
  expectNear(child.transform().forward(), {0, 1, 0});
  child.transform().lookAt({-10, 0, 10});
  expectNear(child.transform().forward(), {-1, 0, 0});
  expectNear(child.transform().up(), {0, 1, 0});

  GameObject& orbiter = world.createObject("o");
  orbiter.transform().setPosition({5, 0, 0});
  // Both position and heading turn about the pivot.
  orbiter.transform().rotateAround({0, 0, 0}, kUp, 90);
  expectNear(orbiter.transform().position(), {0, 0, -5});
  expectNear(orbiter.transform().forward(), {1, 0, 0});

  GameObject& spinner = world.createObject("s");
  spinner.transform().setEulerAngles({0, 90, 0});
  spinner.transform().rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (world -z)
  expectNear(spinner.transform().forward(), {0, -1, 0});
}
