// The way along a level's streets: it keeps to its lane, turns where the street turns and no more,
// never cuts through a block, and finds nothing for a point far off the streets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "levels/RoadGrid.h"
#include "engine/core/World.h"

using namespace gh;

namespace {

// A level's grid of 10 m cells, the top-left cell's centre at the level's origin (rows run south,
// -z), with the level lowered as levels stand: the way is in world points.
RoadGrid& gridOf(World& world, std::vector<std::string> rows) {
  GameObject& level = world.createObject("Level");
  level.transform().setPosition({0, -2, 0});
  RoadGrid& grid = level.addComponent<RoadGrid>();
  grid.cell = 10;
  grid.origin = Vec2(0, 0);
  grid.rows = std::move(rows);
  return grid;
}

}  // namespace

TEST(RoadGrid, GoesRoundTheCornerInOneLaneAndNotThroughTheBlock) {
  World world(gameComponents());
  // A street two cells wide running south from the top, turning east along the bottom.
  const RoadGrid& grid = gridOf(world, {"..####",
                                        "..####",
                                        "..####",
                                        "......",
                                        "......"});
  const std::vector<Vec3> way = grid.route({0, 0, 0}, {50, 0, -40});
  ASSERT_EQ(way.size(), 3u) << "start, one corner, end";
  EXPECT_EQ(way.front(), Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(way[1].x, way[0].x) << "straight down its lane to the corner";
  EXPECT_FLOAT_EQ(way[1].z, way[2].z) << "then straight along the cross street";
  EXPECT_LE(way[1].z, -30) << "the corner is at the cross street, not inside the block";
  EXPECT_EQ(way.back(), Vec3(50, 0, -40));

  EXPECT_TRUE(grid.route({0, 0, 0}, {500, 0, 500}).empty()) << "far off the streets";
}

// A point on the line between two lanes (a gate in the middle of its street) starts the way in the
// lane that turns the corner ahead on the inside, and a way to such a point ends in the lane it
// comes along, without crossing over.
TEST(RoadGrid, AWayFromOrToTheMiddleOfAStreetKeepsToTheLaneThatServesIt) {
  World world(gameComponents());
  // A street two cells wide (x 10 and 20) running south, turning west along the bottom.
  const RoadGrid& grid = gridOf(world, {"#..###",
                                        "#..###",
                                        "#..###",
                                        "......",
                                        "......"});
  const std::vector<Vec3> west = grid.route({15, 0, 0}, {0, 0, -40});
  ASSERT_EQ(west.size(), 3u);
  EXPECT_FLOAT_EQ(west[1].x, 10) << "the west lane, on the inside of the turn";
  const std::vector<Vec3> down = grid.route({20, 0, 0}, {15, 0, -20});
  ASSERT_EQ(down.size(), 2u) << "straight down its own lane to the point between the lanes";
}
