// Agents on the small fixture of NavTestWorld.h: a wall with a gap, and a block nothing climbs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/nav/BakedNavMeshes.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTestWorld.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "support/TempDir.h"

namespace gh::test {
namespace {

// Distance in the ground plane alone, so the height at which an agent rides over the mesh does not
// count.
float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

TEST(Navigation, AgentReachesADestinationRoundAWall) {
  NavWorld w;
  NavMeshAgent& a = w.agent({5, 0, -6});
  const Vec3 goal{5, 0, 6};
  a.setDestination(goal);
  // No frame has run since the destination was set, so there is no path to measure yet; the
  // remaining distance reads infinite rather than 0, which would look like having arrived.
  EXPECT_TRUE(a.pathPending());
  EXPECT_TRUE(std::isinf(a.remainingDistance()));

  w.run(0.1);
  ASSERT_TRUE(a.onMesh());
  EXPECT_FALSE(a.pathPending());
  EXPECT_TRUE(a.hasPath());
  // The way leads out to the gap at the west end and back: far longer than the 12 m straight line.
  EXPECT_GT(a.remainingDistance(), 30);

  // Steps one frame at a time, for at most 15 s, and keeps the closest approach to the wall's
  // centre line z = 0. The wall is 32 m long around x = 4, so it ends at x = -12; positions west
  // of -12.5 are left out because the agent rightly crosses z = 0 in the gap. With a wall half a
  // metre thick on each side, a walk through it would bring the minimum close to 0.
  float nearestToWall = 100;
  for (int i = 0; i < 60 * 15 && a.remainingDistance() > 0; ++i) {
    w.run(1.0 / 60);
    const Vec3 p = a.transform().position();
    if (p.x > -12.5f) nearestToWall = std::min(nearestToWall, std::abs(p.z));
  }
  EXPECT_LT(flat(a.transform().position(), goal), 0.1f);
  EXPECT_EQ(a.remainingDistance(), 0);
  EXPECT_GT(nearestToWall, 0.4f) << "the agent went through the wall";
  w.run(0.5);
  EXPECT_EQ(glm::length(a.velocity()), 0) << "at rest at its destination";
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(w.trace.empty()) << w.trace.front();
}

TEST(Navigation, DisablingAnAgentStopsItWhereItStands) {
  NavWorld w;
  NavMeshAgent& a = w.agent({-15, 0, -15}, true);
  a.setDestination({-15, 0, -5});
  w.run(1);
  const Vec3 p = a.transform().position();
  // It started at z = -15, so it must have covered more than a metre before being disabled;
  // otherwise the check that it stops would prove nothing.
  ASSERT_GT(p.z, -14) << "the body moves under its agent";
  a.setEnabled(false);
  w.run(1);
  // The body may drift a little while it comes to rest, hence 0.2 m instead of an exact match.
  EXPECT_LT(flat(a.transform().position(), p), 0.2f);
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(glm::length(a.velocity()), 0);
}

TEST(Navigation, UnreachableDestinationTakesTheAgentAsNearAsItGetsAndSaysSo) {
  NavWorld w;
  NavMeshAgent& a = w.agent({5, 0, 6});
  a.setDestination({15, 4, 15});  // the top of the block
  w.run(8);
  const Vec3 p = a.transform().position();
  // The block reaches 3 m from its centre to each face, so 4.5 m leaves room for the agent's own
  // clearance beside it.
  EXPECT_LT(flat(p, {15, 0, 15}), 4.5f) << "it waits at the foot of the block";
  EXPECT_EQ(glm::length(a.velocity()), 0);
  // One line after 8 s of frames: the report is made once and not repeated while the agent walks
  // or waits.
  ASSERT_EQ(w.trace.size(), 1u);
  EXPECT_NE(w.trace[0].find("Agent: destination (15.0, 4.0, 15.0) cannot be reached: going as near as it can"),
            std::string::npos)
      << w.trace[0];
}

TEST(Navigation, AgentOffTheMeshIsReportedOnceAndStays) {
  NavWorld w;
  // The ground ends 20 m from the origin, so this start is far outside the mesh. The position is
  // compared exactly below, since an agent without a mesh must not be moved at all.
  NavMeshAgent& a = w.agent({100, 0, 100});
  a.setDestination({0, 0, 10});
  w.run(1);
  EXPECT_FALSE(a.onMesh());
  EXPECT_EQ(a.transform().position(), Vec3(100, 0, 100));
  ASSERT_EQ(w.trace.size(), 1u);
  EXPECT_NE(w.trace[0].find("object Agent, component NavMeshAgent, field position: (100.0, 0.0, 100.0) is not on the "
                            "navigation mesh"),
            std::string::npos)
      << w.trace[0];
}

TEST(Navigation, SameGeometryIsBakedOnceAndAnEditedOneAgain) {
  NavWorld w;
  w.run(0.1);
  EXPECT_GT(w.navigation.lastBakeMilliseconds(), 0);
  GameObject& level = *w.world.find("Level");
  auto* surface = level.getComponent<NavMeshSurface>();
  // Switching the surface off and on makes navigation take it up again. The geometry is the same,
  // so the earlier mesh serves and the bake time reads 0.
  surface->setEnabled(false);
  surface->setEnabled(true);
  w.run(0.1);
  EXPECT_EQ(w.navigation.lastBakeMilliseconds(), 0) << "the kept bake is used";
  // The wall moves before the surface is switched back on, so the surface is taken up with the new
  // geometry and the kept mesh no longer fits.
  level.findChild("Wall")->transform().setPosition({4, 1.5f, 3});
  surface->setEnabled(false);
  surface->setEnabled(true);
  w.run(0.1);
  EXPECT_GT(w.navigation.lastBakeMilliseconds(), 0) << "a moved wall is a new level";
}

}  // namespace
}  // namespace gh::test

namespace gh::test {
namespace {

TEST(Navigation, AgentAndSurfaceDataOutOfRangeRefuseTheScene) {
  TempDir dir;
  World world{engineComponents()};
  world.console().setEcho(false);
  dir.write("scenes/Nav.scene",
            "object Level\n  component NavMeshSurface\n    cellSize = 0\nobject Car\n  component NavMeshAgent\n"
            "    radius = 0\n    acceleration = -1\n");
  const SceneBuild built = buildScene(world, prepareScene(SceneAssets(dir.path()), "Nav"));
  // One error for the surface and two for the agent: a bad field does not hide the next one. The
  // agent's acceleration is reported before its radius, although the scene text gives them the
  // other way round.
  ASSERT_EQ(built.errors.size(), 3u);
  EXPECT_NE(built.errors[0].find("object Level, component NavMeshSurface, field cellSize: must be from 0.05"),
            std::string::npos)
      << built.errors[0];
  EXPECT_NE(built.errors[1].find("object Car, component NavMeshAgent, field acceleration"), std::string::npos)
      << built.errors[1];
  EXPECT_NE(built.errors[2].find("object Car, component NavMeshAgent, field radius"), std::string::npos) << built.errors[2];
}

// Ground that would take the bake past its budget of cells: a scene with it is refused at load,
// naming the surface's cell size, and a bake asked for all the same refuses before any work.
TEST(Navigation, GroundOverTheCellBudgetRefusesTheSceneAndTheBake) {
  TempDir dir;
  World world{engineComponents()};
  world.console().setEcho(false);
  // At half a metre a cell, 999.5 m of ground is 2000 cells a side: the budget exactly.
  const auto scene = [](const char* side) {
    return std::string("object Level\n  component NavMeshSurface\n  object Ground\n    component BoxCollider\n      size = (") + side +
           ", 1, " + side + ")\n";
  };
  // The cells along a side are its length divided by the cell size, plus one: 999.5 / 0.5 + 1 =
  // 2000, and 2000 * 2000 = 4000000 just fits. A side of 1000 gives 2001, and 2001 * 2001 =
  // 4004001 is refused.
  dir.write("scenes/Within.scene", scene("999.5"));
  dir.write("scenes/Past.scene", scene("1000"));
  const SceneAssets assets(dir.path());
  EXPECT_TRUE(buildScene(world, prepareScene(assets, "Within")).errors.empty());
  const SceneBuild past = buildScene(world, prepareScene(assets, "Past"));
  ASSERT_EQ(past.errors.size(), 1u);
  EXPECT_NE(past.errors[0].find("scenes/Past.scene:2: object Level, component NavMeshSurface, field cellSize: the ground is 1000 by "
                                "1000 m: 4004001 navigation cells of 0.5 m, over the budget of 4000000"),
            std::string::npos)
      << past.errors[0];

  NavGeometry ground;
  // A single triangle is enough, because the budget is judged by the extent of the ground, here
  // 10000 m each way, and not by its number of triangles.
  const float a[3] = {-5000, 0, -5000}, b[3] = {5000, 0, -5000}, c[3] = {5000, 0, 5000};
  ground.addTriangle(a, b, c);
  const NavMeshBake bake = bakeNavMesh(ground, NavBakeSettings{});
  EXPECT_TRUE(bake.data.empty());
  EXPECT_NE(bake.fault.find("over the budget of 4000000"), std::string::npos) << bake.fault;
}

}  // namespace
}  // namespace gh::test

namespace gh::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A mesh baked ahead of time and kept with the assets is taken instead of a bake; a damaged file,
// or one for other geometry, is passed over and the level baked as before.
TEST(Navigation, AMeshBakedAheadWithTheAssetsIsTakenAndADamagedOneIgnored) {
  // The folder and the key are declared outside the blocks because they carry the baked mesh from
  // the first world to the later ones.
  TempDir assets;
  uint64_t key = 0;
  {
    NavWorld first;
    // The scene manager is what ties the world to the asset folder, so it has to exist before the
    // first frame, in which the surface is baked or its mesh looked up.
    SceneManager scenes(first.world, SceneAssets(assets.path()));
    first.run(0.1);
    ASSERT_EQ(first.navigation.bakes().size(), 1u);
    const auto& [k, bake] = *first.navigation.bakes().begin();
    key = k;
    ASSERT_EQ(writeBakedNavMesh(assets.path() / "navigation", key, *bake), "");
    EXPECT_EQ(bakedNavMeshKeys(assets.path() / "navigation"), std::vector<uint64_t>{key});
  }
  {
    NavWorld second;
    SceneManager scenes(second.world, SceneAssets(assets.path()));
    second.run(0.1);
    // No time spent baking, yet the mesh answers below: it came from the file written by the first
    // world.
    EXPECT_EQ(second.navigation.lastBakeMilliseconds(), 0);
    EXPECT_THAT(second.console, Contains(HasSubstr("baked ahead of time")));
    EXPECT_TRUE(second.navigation.meshAt({0, 0, -10}));
  }
  const auto file = bakedNavMeshFile(assets.path() / "navigation", key);
  // One missing byte must be enough for the file to be rejected as a whole. The read with key + 1
  // covers the other miss, a key for which nothing was written.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
  EXPECT_FALSE(readBakedNavMesh(assets.path() / "navigation", key));
  EXPECT_FALSE(readBakedNavMesh(assets.path() / "navigation", key + 1));
  NavWorld third;
  SceneManager scenes(third.world, SceneAssets(assets.path()));
  third.run(0.1);
  EXPECT_GT(third.navigation.lastBakeMilliseconds(), 0) << "baked again";
  EXPECT_TRUE(third.navigation.meshAt({0, 0, -10}));
}

}  // namespace
}  // namespace gh::test
