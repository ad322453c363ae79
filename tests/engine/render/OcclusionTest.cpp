// Leaving out what the buildings hide: the horizon's verdicts on boxes round a building.
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "engine/render/OcclusionHorizon.h"

using namespace gh;
using namespace gh::test;

namespace {

Bounds box(Vec3 min, Vec3 max) { return {min, max}; }

// A block 10 m deep and 20 m wide, 20 m high, standing 10 m east of the eye.
const Bounds kBlock = box({10, 0, -10}, {20, 20, 10});

}  // namespace

TEST(OcclusionHorizon, HidesWhatLiesWhollyBehindABuildingAndBelowItsRoofline) {
  struct Case {
    const char* what;
    Vec3 eye;
    Bounds solid;
    Bounds target;
    bool hidden;
  };
  const Vec3 street(0, 2, 0);
  const Case cases[] = {
      {"a low box straight behind", street, kBlock, box({30, 0, -2}, {32, 10, 2}), true},
      {"a tower behind that rises over the roof", street, kBlock, box({30, 0, -2}, {32, 60, 2}), false},
      {"a box in front of the building", street, kBlock, box({5, 0, -1}, {6, 3, 1}), false},
      {"a box off to the side", street, kBlock, box({30, 0, 30}, {32, 5, 32}), false},
      {"a box behind that reaches out past the building's side", street, kBlock, box({30, 0, 5}, {32, 5, 40}), false},
      {"a box partly inside the building's reach", street, kBlock, box({18, 0, -1}, {25, 1, 1}), false},
      {"a box just behind a long block, nearer than the block's far corners", street, box({10, 0, -30}, {20, 20, 30}),
       box({22, 0, -2}, {24, 8, 2}), true},
      {"a box behind a long block that reaches out past its end", street, box({10, 0, -30}, {20, 20, 30}),
       box({22, 0, 26}, {24, 8, 34}), false},
      {"a box behind across the turn at due west", street, box({-20, 0, -10}, {-10, 20, 10}),
       box({-32, 0, -2}, {-30, 10, 2}), true},
      {"a box round the eye", street, kBlock, box({-1, 0, -1}, {1, 1, 1}), false},
      {"a box under a block that floats", street, box({10, 5, -10}, {20, 20, 10}), box({30, 0, -2}, {32, 1, 2}), false},
      {"a box behind, seen from above the rooftops", Vec3(0, 50, 0), kBlock, box({30, 0, -2}, {32, 10, 2}), false},
      {"a box behind, the eye standing on the block", Vec3(15, 25, 0), kBlock, box({30, 0, -2}, {32, 10, 2}), false},
  };
  for (const Case& c : cases) {
    std::vector<bool> hidden;
    cullBehindOccluders(c.eye, {c.solid}, {c.target}, hidden);
    EXPECT_EQ(hidden.at(0), c.hidden) << c.what;
  }
}

TEST(OcclusionHorizon, ABlockHidesTheWholeRowBehindItOnlyTogetherWithItsNeighbours) {
  // Three blocks side by side make one wall; a long low box behind them is hidden by the three,
  // not by any one alone.
  const Vec3 eye(0, 2, 0);
  const std::vector<Bounds> wall = {box({30, 0, -30}, {40, 20, -10}), box({30, 0, -10}, {40, 20, 10}),
                                    box({30, 0, 10}, {40, 20, 30})};
  const Bounds row = box({60, 0, -25}, {64, 8, 25});
  std::vector<bool> hidden;
  cullBehindOccluders(eye, wall, {row}, hidden);
  EXPECT_TRUE(hidden[0]);
  for (const Bounds& one : wall) {
    cullBehindOccluders(eye, {one}, {row}, hidden);
    EXPECT_FALSE(hidden[0]);
  }
}

TEST(OcclusionHorizon, ALowNearBlockAndATallFarOneEachHideWhatIsJustBehindThem) {
  // In the same directions: the near block hides a low box right behind it, which the tall block
  // far off cannot, and the tall block hides a high one behind it; the order they come in is no
  // matter.
  const Vec3 eye(0, 2, 0);
  const Bounds low = box({10, 0, -20}, {12, 4, 20}), tall = box({40, 0, -20}, {50, 30, 20});
  const std::vector<Bounds> targets = {box({14, 0, -1}, {16, 2.5f, 1}), box({52, 0, -1}, {54, 25, 1}),
                                       box({30, 0, -1}, {32, 8, 1})};
  for (const auto& solids : {std::vector<Bounds>{low, tall}, std::vector<Bounds>{tall, low}}) {
    std::vector<bool> hidden;
    cullBehindOccluders(eye, solids, targets, hidden);
    EXPECT_THAT(hidden, testing::ElementsAre(true, true, false));
  }
}
