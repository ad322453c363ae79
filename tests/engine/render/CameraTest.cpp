#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"

using namespace gh;

namespace {

// Where a point straight ahead at `depth`, `degrees` to the side, lands across the screen
// (-1 the left edge, 1 the right).
float acrossTheScreen(const Camera& camera, float aspect, float degrees, float depth = 10) {
  const Vec4 p(depth * std::tan(glm::radians(degrees)), 0, depth, 1);
  const Vec4 clip = camera.projection(aspect) * p;
  return clip.x / clip.w;
}

}  // namespace

TEST(Camera, AScreenHeldUprightKeepsItsWidthAndAWideOneKeepsItsHeight) {
  const Camera camera;
  // A phone held upright still shows what stands 24 degrees to either side.
  EXPECT_LT(std::abs(acrossTheScreen(camera, 1080.0f / 2400, 24)), 1);
  EXPECT_GT(std::abs(acrossTheScreen(camera, 1080.0f / 2400, 26)), 1);
  // On a wide screen the vertical angle alone sets the view, as the scenes were made for.
  Camera narrowOff;
  narrowOff.minHorizontalFieldOfView = 0;
  for (float aspect : {16.0f / 9, 2400.0f / 1080, 1.0f})
    EXPECT_FLOAT_EQ(acrossTheScreen(camera, aspect, 30), acrossTheScreen(narrowOff, aspect, 30)) << aspect;
}
