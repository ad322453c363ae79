// Where the ground is covered, so that the sky need not be drawn below the horizon: how far out
// the cover reaches round the eye, and the sky drawn with and without it, which must look the same.
#include <gmock/gmock.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/GroundCover.h"
#include "engine/render/SkyDome.h"

using namespace gh;
using namespace gh::test;
using SkyOverGround = RenderFixture;

namespace {

Bounds slab(float x0, float z0, float x1, float z1, float y0 = -0.1f, float y1 = 0.05f) {
  return {{x0, y0, z0}, {x1, y1, z1}};
}

// A square 100 m across round the origin, laid as three slabs whose shared edges come out of sums
// that differ in the last digits, as they do in a city laid out piece by piece.
std::vector<Bounds> square() {
  const float third = 50.0f / 3;
  return {slab(-50, -50, 0.1f * 3 - 0.3f, 50), slab(0.1f + 0.2f - 0.3f, -50, third * 3, 0), slab(0, 0, 50, third * 3)};
}

// The sector of the sky (kSkySectors of them) that holds a direction, in degrees from +x towards +z.
size_t sectorAt(float degrees) {
  return size_t(std::floor((glm::radians(degrees) + glm::pi<float>()) / (2 * glm::pi<float>() / kSkySectors)));
}

std::vector<Bounds> with(std::vector<Bounds> boxes, const Bounds& more) {
  boxes.push_back(more);
  return boxes;
}

}  // namespace

TEST(GroundCover, ReachesToTheNearestUncoveredPointInEachSector) {
  struct Case {
    const char* what;
    std::vector<Bounds> floors;
    Vec2 eye;
    float degrees;  // a direction in the sector looked at
    float reach;
  };
  const float diagonal = 50 / std::cos(glm::radians(40.0f));  // the square's edge along a sector's side
  std::vector<Bounds> holed = square();
  holed.push_back(slab(-60, -60, -55, -55));  // outside: changes nothing
  std::vector<Bounds> withHole = {slab(-50, -50, 50, 10), slab(-50, 20, 50, 50), slab(-50, 10, 0, 20), slab(5, 10, 50, 20)};
  const Case cases[] = {
      {"from the middle, straight out to the east edge", square(), {0, 0}, 5, 50},
      {"from the middle, towards a corner: the nearer side of the sector", square(), {0, 0}, 45, diagonal},
      {"from the middle, to the north edge", square(), {0, 0}, 95, 50},
      {"from near the west edge, along it", square(), {-45, 0}, 85, 50},
      {"from near the west edge, out over it", square(), {-45, 0}, 175, 5},
      {"a piece outside the square is no help", holed, {0, 0}, -135, diagonal},
      {"towards a hole in the cover", withHole, {2.5f, 0}, 90, 10},
      {"past the hole", withHole, {2.5f, 0}, 5, 50 - 2.5f},
      {"standing over the hole", withHole, {2.5f, 15}, 5, 0},
      {"outside the cover", square(), {80, 0}, 5, 0},
      {"a slab over the hole, above the ground, does not fill it", with(withHole, slab(0, 10, 5, 20, 0.5f, 1)), {2.5f, 15}, 5, 0},
      {"nor does a sunken one", with(withHole, slab(0, 10, 5, 20, -2, -1)), {2.5f, 15}, 5, 0},
      {"one through the ground does", with(withHole, slab(0, 10, 5, 20, -0.5f, 0.2f)), {2.5f, 15}, 5, 50 - 2.5f},
      {"the ground is where the floors cover most",
       {slab(-50, -50, 0, 50, -2.1f, -2), slab(0, -50, 50, 50, -2.1f, -2), slab(-40, -40, 40, 40, 1, 1.2f)},
       {0, 0},
       5,
       50},
      {"nothing at all", {}, {0, 0}, 5, 0},
  };
  for (const Case& c : cases) {
    const std::vector<float> reach = GroundCover(c.floors, {}).reach(c.eye, kSkySectors);
    ASSERT_EQ(reach.size(), size_t(kSkySectors));
    EXPECT_NEAR(reach[sectorAt(c.degrees)], c.reach, 0.01f) << c.what;
  }
  EXPECT_EQ(GroundCover(square(), {}).holes(), 4u) << "the four sides beyond the square, and no sliver between its slabs";
}

TEST(GroundCover, BlocksStandingOnTheGroundCoverItButNotThoseAboveIt) {
  // The ground with a hole in the middle where a block stands; the eye on the block's roof.
  const std::vector<Bounds> floors = {slab(-50, -50, 50, -5), slab(-50, 5, 50, 50), slab(-50, -5, -5, 5), slab(5, -5, 50, 5)};
  const Bounds block{{-5, -2, -5}, {5, 20, 5}}, floating{{-5, 1, -5}, {5, 20, 5}};
  EXPECT_NEAR(GroundCover(floors, {block}).height(), 0.05f, 1e-6f);
  EXPECT_NEAR(GroundCover(floors, {block}).reach({0, 0}, kSkySectors)[sectorAt(5)], 50, 0.01f);
  EXPECT_EQ(GroundCover(floors, {floating}).reach({0, 0}, kSkySectors)[sectorAt(5)], 0);
}

TEST_F(SkyOverGround, TheSkyLeftOutBelowTheGroundsHorizonChangesNoPixel) {
  // A plain wider than the far plane reaches: below the horizon the far plane cuts the ground off
  // and the sky shows there, so the sky may only be left out where the ground is drawn.
  addMesh("Plain", "box", Vec3(0, -0.05f, 0), Vec4(1), true).gameObject().transform().setLocalScale({2000, 0.1f, 2000});
  Camera& camera = addCamera({0, 6, 0}, {4, 0, 0});
  camera.farClipPlane = 150;
  auto look = [&](int i) {
    camera.transform().setPosition({float(i) * 20, 3 + float(i % 4) * 6, 0});
    camera.transform().setEulerAngles({float(i % 3) * 5 - 2, float(i) * 40, 0});
  };
  const auto [everything, none] = drive(false, camera, 9, look);
  const auto [seen, gaps] = drive(true, camera, 9, look);
  EXPECT_EQ(none, 0);
  EXPECT_GT(gaps, 0) << "the sky is left out below the horizon";
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(differingPixels(everything[i], seen[i]), 0) << "frame " << i;
}
