// The waypoint follower on the navigation fixture: a route is driven in order and round again,
// a single waypoint is reached and kept, and an empty list sends the agent nowhere.
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/Patrol.h"
#include "engine/nav/NavTestWorld.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempDir.h"

namespace gh::test {
namespace {

struct PatrolWorld : NavWorld {
  // Each point becomes its own object, and the component keeps a reference to it in list order, so
  // the order of points is the route. The list is filled after the component is added, so call
  // this before running any frames.
  Patrol& patrol(NavMeshAgent& agent, const std::vector<Vec3>& points) {
    auto& p = agent.gameObject().addComponent<Patrol>();
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject& point = world.createObject("Point" + std::to_string(i));
      point.transform().setPosition(points[i]);
      p.points.push_back(point.ref());
    }
    return p;
  }
};

TEST(Patrol, DrivesItsWaypointsInOrderAndGoesRoundAgain) {
  PatrolWorld w;
  NavMeshAgent& agent = w.agent({-15, 0, -15});
  // With the start, these are the corners of a 10 by 10 square. Going round to the first again is
  // at least 10 + 10 + 10 + 14.1 = 44.1 units, less the arrival radius.
  const std::vector<Vec3> points{{-5, 0, -15}, {-5, 0, -5}, {-15, 0, -5}};
  Patrol& p = w.patrol(agent, points);
  std::vector<int> visited;
  // At most 1200 frames, 20 seconds of play; the fourth visit ends it early.
  for (int i = 0; i < 60 * 20 && visited.size() < 4; ++i) {
    w.run(1.0 / 60);
    for (size_t k = 0; k < points.size(); ++k) {
      const Vec3 d = agent.transform().position() - points[k];
      // Height is ignored. A waypoint is recorded only when it differs from the last one, so the
      // many frames spent inside its radius count as one visit, while the return to 0 after 2
      // still counts.
      if (glm::length(Vec2(d.x, d.z)) < 0.6f && (visited.empty() || visited.back() != int(k))) visited.push_back(int(k));
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_FALSE(agent.autoBraking) << "a patrol drives without automatic braking";
  EXPECT_GE(p.destPoint, 0);
}

TEST(Patrol, SingleWaypointIsReachedAndKept) {
  PatrolWorld w;
  NavMeshAgent& agent = w.agent({-15, 0, -15});
  Patrol& p = w.patrol(agent, {{-5, 0, -15}});
  // The waypoint is 10 units away, so six seconds must cover both the drive and the stop.
  w.run(6);
  const Vec3 d = agent.transform().position() - Vec3(-5, 0, -15);
  EXPECT_LT(glm::length(Vec2(d.x, d.z)), 0.1f);
  EXPECT_EQ(glm::length(agent.velocity()), 0);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending()) << "asking for the same waypoint again keeps the path";
  EXPECT_EQ(p.destPoint, 0);
}

TEST(Patrol, EmptyWaypointListNeverSetsADestination) {
  PatrolWorld w;
  NavMeshAgent& agent = w.agent({-15, 0, -15});
  w.patrol(agent, {});
  w.run(1);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_FALSE(agent.hasPath());
  const Vec3 d = agent.transform().position() - Vec3(-15, 0, -15);
  EXPECT_LT(glm::length(Vec2(d.x, d.z)), 1e-3f) << "it stays where it was put";
}

TEST(Patrol, WithoutAnAgentOrWithADestPointPastItsWaypointsRefusesTheScene) {
  TempDir dir;
  World world{*gameContent().components};
  world.console().setEcho(false);
  dir.write("scenes/P.scene",
            "object Point\nobject Car\n  component Patrol\n    points = [@Point]\n    destPoint = 1\n");
  const SceneBuild built = buildScene(world, prepareScene(gameContent().assets(dir.path()), "P"));
  // Both faults must be reported from one build. The assert ends the test on any other count,
  // before errors[0] and errors[1] are read.
  ASSERT_EQ(built.errors.size(), 2u);
  EXPECT_NE(built.errors[0].find("object Car, component Patrol, field points: the object has no NavMeshAgent"),
            std::string::npos)
      << built.errors[0];
  // With one waypoint the only valid index is 0, so destPoint = 1 is just past the end.
  EXPECT_NE(built.errors[1].find("object Car, component Patrol, field destPoint"), std::string::npos) << built.errors[1];
}

}  // namespace
}  // namespace gh::test
