// The way shown to the player in level 2, driven by the autopilot: the route line on the minimap
// runs along the streets to the gate and fainter on to the next, the guide arrow is up, the gate
// before a turn shows that turn, the last gate shows the way on to the destination, and the beacon
// stands over the destination once it is shown. None of it shows before the player can move: not
// over level 1's crash, nor its hospital shot, nor under the instructions.
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "mission/NextGoal.h"
#include "mission/WayAhead.h"
#include "levels/RoadGrid.h"
#include "engine/render/Minimap.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace gh;

namespace {

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

TEST(WayGuide, ShowsTheWayAlongTheStreetsInLevelTwo) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  auto find = [&](const char* path) { return run.world.activeScene().findPath(path); };
  GameObject& gate = *find("Gate");
  const MiniMap& map = *find("MiniMap")->getComponent<MiniMap>();
  GameObject& arrow = *find("GuideCanvas/Guide");
  GameObject& beacon = *find("Beacon");
  const Vec3 gate2 = find("Levels/Level2/Route/Gate2")->transform().position();
  const Vec3 gate3 = find("Levels/Level2/Route/Gate3")->transform().position();
  while (run.said.str().find("gate 1 at") == std::string::npos && run.world.time().unscaledTime < 60) run.frame();
  run.frame();

  // At gate 2 (the street ends ahead in a turn to the right, east towards gate 3).
  ASSERT_LT(flat(gate.transform().position(), gate2), 0.01f);
  ASSERT_EQ(map.lines.size(), 2u) << "the way on to gate 3, then the way to gate 2 over it";
  const MiniMap::Line& onward = map.lines[0];
  const MiniMap::Line& toGate = map.lines[1];
  EXPECT_LT(onward.color.w, toGate.color.w) << "the gate after next is fainter";
  EXPECT_LT(flat(toGate.points.back(), gate2), 0.01f);
  EXPECT_LT(flat(onward.points.front(), gate2), 0.01f);
  EXPECT_LT(flat(onward.points.back(), gate3), 0.01f);
  ASSERT_GE(onward.points.size(), 3u) << "round the corner, not through the block";
  EXPECT_TRUE(arrow.activeInHierarchy());
  EXPECT_TRUE(gate.findChild("TurnRight")->activeSelf());
  EXPECT_FALSE(gate.findChild("TurnLeft")->activeSelf());
  EXPECT_TRUE(find("NextGate")->activeSelf());
  EXPECT_LT(flat(find("NextGate")->transform().position(), gate3), 0.01f);
  EXPECT_FALSE(beacon.activeSelf()) << "a gate is its own sign";

  // At the last gate the destination is what comes after: the way on to it, fainter, and its
  // own faint marker, in its own look.
  GameObject& destination = *find("Levels/Level2/Destination");
  const Vec3 gate6 = find("Levels/Level2/Route/Gate6")->transform().position();
  while (flat(gate.transform().position(), gate6) > 0.01f && !run.pilot->finished()) run.frame();
  run.frame();
  ASSERT_EQ(map.lines.size(), 2u) << "the way on to the destination, then the way to gate 6";
  EXPECT_LT(flat(map.lines[0].points.back(), destination.transform().position()), 0.01f);
  GameObject& faint = *find("NextGate");
  EXPECT_TRUE(faint.activeSelf());
  EXPECT_LT(flat(faint.transform().position(), destination.transform().position()), 0.01f);
  EXPECT_EQ(faint.getComponent<MinimapMarker>()->icon, "destination");
  EXPECT_LT(faint.getComponent<MinimapMarker>()->color.w, 0.5f);

  // Once the destination is shown, the beacon stands over it.
  while (!destination.activeInHierarchy() && !run.pilot->finished()) run.frame();
  run.frame();
  EXPECT_TRUE(beacon.activeSelf());
  EXPECT_LT(flat(beacon.transform().position(), destination.transform().position()), 0.01f);
  EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
}

TEST(WayGuide, ShowsNothingBeforeThePlayerCanMove) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 1);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  auto find = [&](const char* path) { return run.world.activeScene().findPath(path); };
  const MiniMap& map = *find("MiniMap")->getComponent<MiniMap>();
  const GameObject& arrow = *find("GuideCanvas/Guide");
  const GameObject& beacon = *find("Beacon");
  const GameObject& panel = *find("Instructions/Instruction1");
  bool panelSeen = false;
  while (run.world.time().unscaledTime < 60) {
    run.frame();
    if (panelSeen && !panel.activeInHierarchy()) break;  // the autopilot has closed it
    panelSeen = panelSeen || panel.activeInHierarchy();
    ASSERT_FALSE(arrow.activeInHierarchy()) << "at " << run.world.time().unscaledTime << " s";
    ASSERT_FALSE(beacon.activeInHierarchy()) << "at " << run.world.time().unscaledTime << " s";
    ASSERT_FALSE(map.enabled()) << "at " << run.world.time().unscaledTime << " s";
  }
  ASSERT_TRUE(panelSeen);
  EXPECT_TRUE(arrow.activeInHierarchy()) << "the way shows as the walk begins";
  EXPECT_TRUE(map.enabled());
}

// Level 8's gates 4 and 5 stand on a street between the two halves of a park: a vehicle that drives
// past one over the grass beside it has not passed it, and a line on the screen says so until it
// has.
TEST(WayGuide, ADriverWhoGoesPastAGateBesideItIsToldSo) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 8);
  ScriptedInput hands;
  run.input.addSource(hands);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  auto find = [&](const char* path) { return run.world.activeScene().findPath(path); };
  const GameObject& gate = *find("Gate");
  const GameObject& gate4 = *find("Levels/Level8/Route/Gate4");
  while (flat(gate.transform().position(), gate4.transform().position()) > 0.01f && run.world.time().unscaledTime < 120) run.frame();
  ASSERT_LT(flat(gate.transform().position(), gate4.transform().position()), 0.01f);
  run.pilot.reset();
  // On the grass 15 m to the gate's left, 12 m short of its line, driving on past it.
  GameObject& car = *GameManager::Instance->vehicle();
  RigidBody& body = *car.getComponent<RigidBody>();
  const Transform& g = gate4.transform();
  body.setPosition(g.transformPoint({-15, 0.5f, -12}));
  body.setRotation(g.rotation());
  body.setVelocity(Vec3(0));
  hands.setAxis("Vertical", 0.6f);
  auto notice = [&] {
    const GameObject* n = run.world.persistentScene().findPath("Notices/Notice");
    return n && n->activeInHierarchy() ? n->findChild("Line")->getComponent<Text>()->text : std::string();
  };
  std::string told;
  for (int i = 0; i < 60 * 4 && told.empty(); ++i) {
    run.frame();
    told = notice();
  }
  hands.releaseAll();
  EXPECT_NE(told.find("past the gate"), std::string::npos) << told;
  EXPECT_LT(flat(gate.transform().position(), gate4.transform().position()), 0.01f) << "not passed";
  EXPECT_GT(g.inverseTransformPoint(car.transform().position()).z, 0) << "beyond its line";
  run.input.removeSource(hands);
  // Back through it after all: the line goes with the gate.
  run.startAutopilot();
  while (flat(gate.transform().position(), gate4.transform().position()) < 0.01f && run.world.time().unscaledTime < 200) run.frame();
  run.frame();
  EXPECT_EQ(notice().find("past the gate"), std::string::npos) << "still told of a gate since passed";
}

// Level 5 starts on foot: nearing the vehicle, the walker is told how to get in, once.
// The line goes as soon as the driver is at the wheel.
TEST(WayGuide, AWalkerNearingTheVehicleIsToldHowToGetIn) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 5);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  const GameObject& atTheWheel = *run.world.activeScene().findPath("VehicleCam");
  int told = 0;
  bool shown = false;
  while (!atTheWheel.activeInHierarchy() || run.world.time().unscaledTime < 9) {
    if (run.world.time().unscaledTime > 60) break;
    run.frame();
    const GameObject* n = run.world.persistentScene().findPath("Notices/Notice");
    const bool now = n && n->activeInHierarchy() && n->findChild("Line")->getComponent<Text>()->text.find("get in") != std::string::npos;
    told += now && !shown;
    shown = now;
    if (atTheWheel.activeInHierarchy()) {
      ASSERT_FALSE(now) << "the line outstays the walk, at " << run.world.time().unscaledTime << " s";
    }
  }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
}

// Passing level 7's gate 3 shows the medicine depot: at that gate the depot, not gate 4, is what
// comes after, so the way on, the faint marker and the beam's turn all lead to it.
TEST(WayGuide, AtAGateThatShowsAStopTheStopComesAfter) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 7);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  auto find = [&](const char* path) { return run.world.activeScene().findPath(path); };
  const GameObject& gate = *find("Gate");
  const Vec3 gate3 = find("Levels/Level7/Route/Gate3")->transform().position();
  const Vec3 depot = find("Levels/Level7/MedicineStop")->transform().position();
  while (flat(gate.transform().position(), gate3) > 0.01f && run.world.time().unscaledTime < 120) run.frame();
  run.frame();
  ASSERT_LT(flat(gate.transform().position(), gate3), 0.01f);
  EXPECT_LT(flat(find("NextGate")->transform().position(), depot), 0.01f);
  EXPECT_EQ(find("NextGate")->getComponent<MinimapMarker>()->icon, "star");
  const MiniMap& map = *find("MiniMap")->getComponent<MiniMap>();
  ASSERT_EQ(map.lines.size(), 2u);
  EXPECT_LT(flat(map.lines[0].points.back(), depot), 0.01f);
  EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
}

// Level 10's way back passes the second patient's street twice, its gates c and e standing at the
// same place: the patient's stop shows at c, and once the patient is aboard, never again; and at e
// what comes after is the second hospital, not gate d again.
TEST(WayGuide, APickedUpPatientsStopDoesNotShowAgain) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 10);
  int shown = 0;
  run.world.trace().addListener([&](const TraceEvent& e) {
    shown += e.kind == "activate" && e.path == "Levels/Level10/SecondPatientStop";
  });
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  auto find = [&](const char* path) { return run.world.activeScene().findPath(path); };
  const GameObject& gate = *find("Gate");
  const GameObject& stop = *find("Levels/Level10/SecondPatientStop");
  const GameObject& faint = *find("NextGate");
  const Vec3 e = find("Levels/Level10/RouteBack/Gate5")->transform().position();
  const Vec3 hospital = find("Levels/Level10/SecondDestination")->transform().position();
  int atE = 0;
  while (!run.pilot->finished() && run.world.time().unscaledTime < 300) {
    run.frame();
    if (shown == 0 || stop.activeInHierarchy() || flat(gate.transform().position(), e) > 0.01f || !faint.activeInHierarchy()) continue;
    ++atE;
    ASSERT_LT(flat(faint.transform().position(), hospital), 0.01f) << "the gate after e is shown at " << faint.transform().position().x
                                                                   << ", " << faint.transform().position().z;
  }
  EXPECT_EQ(run.pilot->finished(), 0) << run.said.str();
  EXPECT_GT(atE, 0);
  EXPECT_EQ(shown, 1);
}

// Every turn of the way, levels 2 to 10 as the autopilot drives them, is told by a gate before
// it: the gate's beam shows that turn, the gate stands far enough before the corner to read it,
// and it comes into sight (as the previous gate is passed) early enough to slow for the corner.
// A gate soon after another tells its turn from the one before too. And as a gate that tells a
// turn comes near, the guide arrow turns the way its beam does: it looks on through the gate into
// the way after it, not at the gate.
TEST(WayGuide, EveryTurnIsToldInTimeByAGateAndTheArrowAgrees) {
  // A junction reaches this far before the corner the way turns at.
  constexpr float kTurn = 25, kGateBefore = 8, kSeenBefore = 48, kJunction = 14;
  for (int level = 2; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    auto find = [&](const char* path) { return run.world.activeScene().findPath(path); };
    const GameObject& gate = *find("Gate");
    const GameObject& right = *find("Gate/TurnRight");
    const GameObject& left = *find("Gate/TurnLeft");
    const Image& arrow = *find("GuideCanvas/Guide")->getComponent<Image>();
    // Where the vehicle was headed, in turn: gates (with the turn their beam showed) and stops.
    struct Goal {
      Vec3 at;
      bool gate;
      int side;
    };
    std::vector<Goal> goals;
    while (!run.pilot->finished() && run.world.time().unscaledTime < 300) {
      run.frame();
      const GameManager& gm = *GameManager::Instance;
      const GameObject* goal = gm.playerHasControls() && gm.vehicleCam->activeInHierarchy() ? nextGoal(gm) : nullptr;
      if (!goal) continue;
      if (goals.empty()) goals.push_back({gm.vehicle()->transform().position(), false, 0});
      if (flat(goals.back().at, goal->transform().position()) > 0.5f) goals.push_back({goal->transform().position(), goal == &gate, 0});
      const int beam = right.activeInHierarchy() ? 1 : left.activeInHierarchy() ? -1 : 0;
      if (goal != &gate || !beam) continue;
      goals.back().side = beam;
      const float away = flat(gm.vehicle()->transform().position(), gate.transform().position());
      if (away <= 12 && find("GuideCanvas/Guide")->activeInHierarchy()) {
        EXPECT_GT(arrow.turn * float(beam), -10) << "degrees the arrow points against the beam's turn, " << away << " m before the gate at "
                                                << gate.transform().position().x << ", " << gate.transform().position().z;
      }
    }
    ASSERT_EQ(run.pilot->finished(), 0) << run.said.str();
    // The way along the streets from goal to goal, how far along it each of its points and each
    // goal stands.
    std::vector<Vec3> road{goals.front().at};
    std::vector<float> roadAt{0}, reached{0};
    std::vector<bool> atGoal{true};  // where a way from one goal to the next ends, no corner of its own
    for (size_t k = 0; k + 1 < goals.size(); ++k) {
      const std::vector<Vec3> way = wayBetween(*GameManager::Instance, goals[k].at, goals[k + 1].at, true, run.world);
      for (size_t i = 1; i < way.size(); ++i) {
        roadAt.push_back(roadAt.back() + flat(road.back(), way[i]));
        road.push_back(way[i]);
        atGoal.push_back(i + 1 == way.size());
      }
      reached.push_back(roadAt.back());
    }
    // Whether a street leaves the way on that side (1 right, -1 left) of the point so far along:
    // three road cells in a row beside it, where a street two cells wide has at most two. Round a
    // roundabout's island either way leads on, and none counts.
    const GameObject& level = *GameManager::Instance->levelRoot();
    const RoadGrid& grid = *level.getComponent<RoadGrid>();
    std::vector<Vec3> islands;
    if (const GameObject* greens = level.findChild("Greens"))
      for (const auto& green : greens->children())
        if (green->name().rfind("Island", 0) == 0) islands.push_back(green->transform().position());
    auto sideStreetAt = [&](float distance, int side) {
      size_t i = 1;
      while (i + 1 < road.size() && roadAt[i] < distance) ++i;
      const Vec3 a = road[i - 1], b = road[i];
      const Vec3 p = glm::mix(a, b, std::clamp((distance - roadAt[i - 1]) / std::max(roadAt[i] - roadAt[i - 1], 1e-3f), 0.0f, 1.0f));
      const Vec2 ahead = glm::normalize(Vec2(b.x - a.x, b.z - a.z)), beside = Vec2(ahead.y, -ahead.x) * float(side);
      for (const Vec3& island : islands)
        if (flat(p, island) < 2.5f * grid.cell) return false;
      const Vec3 local = grid.transform().inverseTransformPoint(p);
      const int column = int(std::lround((local.x - grid.origin.x) / grid.cell)), row = int(std::lround((grid.origin.y - local.z) / grid.cell));
      for (int n = 1; n <= 3; ++n) {
        const int c = column + int(std::lround(beside.x)) * n, r = row - int(std::lround(beside.y)) * n;
        if (r < 0 || c < 0 || r >= int(grid.rows.size()) || c >= int(grid.rows[size_t(r)].size()) || grid.rows[size_t(r)][size_t(c)] != '.') return false;
      }
      return true;
    };
    // The corners where the way turns, and how far along it each stands.
    std::vector<size_t> corners;
    for (size_t i = 1; i + 1 < road.size(); ++i) {
      const Vec2 in = glm::normalize(Vec2(road[i].x - road[i - 1].x, road[i].z - road[i - 1].z));
      const Vec2 out = glm::normalize(Vec2(road[i + 1].x - road[i].x, road[i + 1].z - road[i].z));
      if (!atGoal[i] && std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f)) * 57.2958f >= kTurn) corners.push_back(i);
    }
    auto cornerBetween = [&](float from, float to) {
      return std::any_of(corners.begin(), corners.end(), [&](size_t c) { return roadAt[c] > from && roadAt[c] < to; });
    };
    int turns = 0;
    for (const size_t i : corners) {
      const float along = roadAt[i];
      const Vec2 in = glm::normalize(Vec2(road[i].x - road[i - 1].x, road[i].z - road[i - 1].z));
      const Vec2 out = glm::normalize(Vec2(road[i + 1].x - road[i].x, road[i + 1].z - road[i].z));
      ++turns;
      const int side = in.y * out.x - in.x * out.y > 0 ? 1 : -1;
      // The latest gate before the corner that tells it, among those near enough to.
      size_t j = size_t(std::upper_bound(reached.begin(), reached.end(), along) - reached.begin());
      while (j > 0 && goals[j - 1].gate && goals[j - 1].side != side && along - reached[j - 1] < 48) --j;
      const bool told = j > 0 && goals[j - 1].gate && goals[j - 1].side == side;
      std::ostringstream where;
      where << (side > 0 ? "right" : "left") << " turn at " << road[i].x << ", " << road[i].z;
      EXPECT_TRUE(told) << where.str() << ": no gate before it shows it";
      if (!told) continue;
      // Gates before it that tell the same turn (the first after them) show it sooner still.
      size_t teller = j - 1;
      while (teller > 0 && goals[teller - 1].gate && goals[teller - 1].side == side && !cornerBetween(reached[teller - 1], along)) --teller;
      EXPECT_GE(along - reached[j - 1], kGateBefore) << where.str() << ": its gate stands in the junction";
      // A gate first seen from the start or a stop is seen by a vehicle at rest.
      if (teller > 0 && goals[teller - 1].gate) {
        EXPECT_GE(along - reached[teller - 1], kSeenBefore) << where.str() << ": its gate comes into sight too late";
      }
      // No street turns off the same way between the gate that first tells the turn and the
      // junction: the turn told is the first there is.
      for (float d = reached[teller] + 2; d < along - kJunction; d += 2)
        EXPECT_FALSE(sideStreetAt(d, side)) << where.str() << ": a street turns off the same way " << along - d << " m before it";
    }
    EXPECT_GT(turns, 0);
  }
}

// On a wide screen the turn arrow on a near gate's beam rises behind the guide arrow at the top:
// the guide arrow fades until the gate is passed, so that the beam's turn reads. On an upright
// phone the beam's arrow stays well below it, and the guide arrow stays. Level 6's Middle Road.
TEST(WayGuide, TheGuideArrowGivesWayToANearGatesTurn) {
  for (const Vec2 screen : {Vec2(1280, 720), Vec2(540, 1200)}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 6);
    UiSystem ui{run.world};
    ui.setScreenSize(screen);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    auto find = [&](const char* path) { return run.world.activeScene().findPath(path); };
    const GameObject& gate = *find("Gate");
    const GameObject& left = *find("Gate/TurnLeft");
    const CanvasGroup& guide = *find("GuideCanvas/Guide")->getComponent<CanvasGroup>();
    const Vec3 gate5 = find("Levels/Level6/Route/Gate5")->transform().position();
    float faintest = 1, afterwards = 0;
    while (run.world.time().unscaledTime < 120) {
      run.frame();
      const bool atGate5 = flat(gate.transform().position(), gate5) < 0.01f;
      if (atGate5 && left.activeInHierarchy()) faintest = std::min(faintest, guide.alpha);
      if (!atGate5 && faintest < 1 && (afterwards = guide.alpha) == 1) break;
    }
    if (screen.x > screen.y) {
      EXPECT_LT(faintest, 0.5f) << "the guide arrow stays over the beam's turn";
    } else {
      EXPECT_EQ(faintest, 1) << "faded with nothing behind it";
    }
    if (faintest < 1) {
      EXPECT_EQ(afterwards, 1) << "still faded past the gate";
    }
  }
}

// A driver over in the other lane, or astride the centre line, before a corner the way turns at:
// the guide arrow shows the way down the street wherever the vehicle is across it, not a slant over
// to the corner of the lane the way keeps to (which pointed the other way from the turn after it).
TEST(WayGuide, TheArrowShowsTheStreetWhereverTheVehicleIsAcrossIt) {
  for (int level : {3, 6}) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    while (run.said.str().find("gate 2 at") == std::string::npos && run.world.time().unscaledTime < 60) run.frame();
    for (int i = 0; i < 20; ++i) run.frame();
    run.pilot.reset();
    GameObject& vehicle = *GameManager::Instance->vehicle();
    RigidBody& body = *vehicle.getComponent<RigidBody>();
    const Image& arrow = *run.world.activeScene().findPath("GuideCanvas/Guide")->getComponent<Image>();
    const Vec3 start = vehicle.transform().position(), across = vehicle.transform().right();
    const Vec3 forward = vehicle.transform().forward();
    float least = 180, most = -180;
    for (float aside : {-5.0f, -3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) {
      body.setPosition(start + across * aside);
      body.setVelocity(forward * 13.0f);
      for (int i = 0; i < 20; ++i) run.world.frame(1.0 / 60.0);
      least = std::min(least, arrow.turn);
      most = std::max(most, arrow.turn);
    }
    EXPECT_LT(most - least, 5) << "degrees the arrow swings as the vehicle moves across the street";
  }
}
