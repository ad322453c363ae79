// Every vehicle driven into the buildings of every level at top speed, square on and at glancing
// angles: it stops at the wall or slides along it, and no part of it ever ends up inside a
// building's footprint, under the ground or out of the level. Each level stands alone in a world
// with the vehicle; each run starts the vehicle at full speed a few metres from a wall it has a
// clear road to.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/physics/VehicleController.h"

using namespace gh;
using namespace gh::test;

namespace {

const char* const kFleet[] = {"Ambulance", "BoxAmbulance", "RescueSuv", "RapidResponse", "RescueTruck"};

// A building's footprint on the ground, in world x and z.
struct Footprint {
  const GameObject* building;
  Vec2 min, max;
  // How far in from its nearest side a point lies (negative outside, roughly).
  float depthOf(Vec2 p) const { return std::min({p.x - min.x, max.x - p.x, p.y - min.y, max.y - p.y}); }
  bool holds(Vec2 p, float margin) const {
    return p.x > min.x + margin && p.x < max.x - margin && p.y > min.y + margin && p.y < max.y - margin;
  }
};

// The colliders of one of a level's groups (its blocks, its hospital wings, its edge walls).
std::vector<Footprint> footprints(GameObject& level, std::initializer_list<const char*> groups) {
  std::vector<Footprint> out;
  for (const char* group : groups) {
    GameObject* g = level.findChild(group);
    if (!g) continue;
    for (const auto& child : g->children()) {
      const GameObject* b = child.get();
      const auto* box = b->getComponent<BoxCollider>();
      if (!box) continue;
      Footprint f{b, Vec2(1e9f), Vec2(-1e9f)};
      for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
          const Vec3 corner = b->transform().transformPoint(box->center + box->size * Vec3(sx, 0, sz));
          f.min = glm::min(f.min, Vec2(corner.x, corner.z));
          f.max = glm::max(f.max, Vec2(corner.x, corner.z));
        }
      out.push_back(f);
    }
  }
  return out;
}

// The deepest that a bottom corner of any of the vehicle's boxes lies inside a footprint (negative:
// how far the nearest one is outside), and which.
struct Corner {
  float depth = -1e9f;
  const Footprint* in = nullptr;
};
Corner deepestCorner(const std::vector<BoxCollider*>& shell, const std::vector<Footprint>& buildings) {
  Corner deepest;
  for (const BoxCollider* box : shell)
    for (float sx : {-0.5f, 0.5f})
      for (float sz : {-0.5f, 0.5f}) {
        const Vec3 p = box->transform().transformPoint(box->center + box->size * Vec3(sx, -0.5f, sz));
        for (const Footprint& f : buildings)
          if (const float d = f.depthOf({p.x, p.z}); d > deepest.depth) deepest = {d, &f};
      }
  return deepest;
}

// A run at a wall: where the vehicle starts and the way it heads.
struct Approach {
  Vec3 start;
  Vec3 heading;
  float angle;  // degrees between the heading and the wall's face: 90 is square on
};

// Runs from open ground on a grid over the level, in sixteen directions, each that meets a
// building's wall 6 to 30 m on with a vehicle's width of clear road up to it; about `most` of
// them, taken evenly from all there are.
std::vector<Approach> approaches(PhysicsWorld& w, const std::vector<Footprint>& buildings, const Footprint& level,
                                 size_t most) {
  std::vector<Approach> all;
  for (float x = level.min.x + 6; x < level.max.x - 6; x += 4)
    for (float z = level.min.y + 6; z < level.max.y - 6; z += 4) {
      if (std::any_of(buildings.begin(), buildings.end(), [&](const Footprint& b) { return b.holds({x, z}, -2.5f); }))
        continue;
      const Vec3 start{x, 0, z}, eye = start + kUp * 1.5f;
      if (!w.physics.lineCast(eye, start - kUp)) continue;  // water, not ground
      for (int d = 0; d < 16; ++d) {
        const float yaw = glm::radians(22.5f * float(d) + 11.25f * float((int(x) + int(z)) / 4 % 2));
        const Vec3 heading{std::sin(yaw), 0, std::cos(yaw)};
        RaycastHit hit;
        if (!w.physics.lineCast(eye, eye + heading * 30.0f, &hit) || hit.distance < 6) continue;
        const bool building = std::any_of(buildings.begin(), buildings.end(), [&](const Footprint& b) { return b.building == hit.object.get(); });
        if (!building || std::abs(hit.normal.y) > 0.5f) continue;
        if (w.physics.sphereCastStatics(eye, hit.point, 1.1f) < hit.distance - 2) continue;
        const float angle = glm::degrees(std::asin(std::min(1.0f, std::abs(glm::dot(heading, hit.normal)))));
        all.push_back({start + kUp * 0.4f, heading, angle});
      }
    }
  // As many glancing (under 35 degrees), slanting and square (over 70) runs, spread over the level.
  std::vector<Approach> out;
  for (auto [low, high] : {std::pair{0.0f, 35.0f}, {35.0f, 70.0f}, {70.0f, 91.0f}}) {
    std::vector<Approach> band;
    std::copy_if(all.begin(), all.end(), std::back_inserter(band), [&](const Approach& a) { return a.angle >= low && a.angle < high; });
    const double stride = std::max(1.0, double(band.size()) / double(most / 3));
    for (double i = 0; size_t(i) < band.size(); i += stride) out.push_back(band[size_t(i)]);
  }
  return out;
}

}  // namespace

TEST(BuildingSweep, NoVehicleAtTopSpeedEndsInsideABuildingOfAnyLevel) {
  int runs = 0;
  std::vector<float> angles;  // of every run, to the wall it met
  float worst = 0;            // the deepest any corner went into a wall, at any step
  for (int level = 1; level <= 10; ++level) {
    char name[16];
    std::snprintf(name, sizeof name, "level%02d", level);
    SCOPED_TRACE(name);
    PhysicsWorld w(&gameContent());
    GameObject& map = w.spawn(name, Vec3(0));
    w.run(0.1);
    const std::vector<Footprint> buildings = footprints(map, {"Blocks", "Hospital"});
    // The level's inside: within its edge walls.
    Footprint inside{nullptr, Vec2(1e9f), Vec2(-1e9f)};
    for (const Footprint& wall : footprints(map, {"Boundary"})) {
      inside.min = glm::min(inside.min, wall.min);
      inside.max = glm::max(inside.max, wall.max);
    }
    const std::vector<Approach> runsHere = approaches(w, buildings, inside, 40);
    EXPECT_GE(runsHere.size(), 6u) << "walls to drive at";
    for (size_t v = 0; v < std::size(kFleet); ++v) {
      SCOPED_TRACE(kFleet[v]);
      GameObject& car = w.spawn(kFleet[v], runsHere.front().start);
      auto& drive = *car.getComponent<VehicleController>();
      auto& body = *car.getComponent<RigidBody>();
      const std::vector<BoxCollider*> shell = car.getComponentsInChildren<BoxCollider>();
      // Each vehicle takes every fifth run, in turn: the runs go round the level, at every angle.
      for (size_t r = v; r < runsHere.size(); r += std::size(kFleet)) {
        const Approach& a = runsHere[r];
        body.setPosition(a.start);
        body.setRotation(glm::quatLookAt(-a.heading, kUp));
        body.setVelocity(a.heading * drive.topSpeed / 3.6f);
        body.setAngularVelocity(Vec3(0));
        if (deepestCorner(shell, buildings).depth > -0.3f) continue;  // no room for this vehicle to start there
        ++runs;
        // Straight on, or steering one way or the other once it meets the wall: grinding along it.
        w.pad.setAxis("Horizontal", float(int(r % 3) - 1));
        w.pad.setAxis("Vertical", 1);
        w.pad.setButton("Jump", false);
        // A second at full throttle, then the brakes until it comes to rest, wherever it is.
        constexpr int kDriving = 60, kMost = 240;
        int slow = 0;  // frames in a row it has hardly moved: at rest, not the instant of a bounce
        for (int frame = 0; frame <= kMost; ++frame) {
          // A building is solid from its walls (where it faces a street, its pavement before them
          // is open to the wheels). A step at speed may press a corner into it by up to the step's
          // length (half a metre at 110 km/h) before the contact pushes it out; at rest, no corner
          // lies more than 0.3 m past the wall.
          slow = glm::length(body.velocity()) < 0.3f ? slow + 1 : 0;
          const bool last = frame == kMost || (frame > kDriving && slow >= 10);
          if (frame >= kDriving) {
            w.pad.setAxis("Vertical", drive.speedKmh() > 2 ? -1.0f : 0.0f);
            w.pad.setAxis("Horizontal", 0);
            w.pad.setButton("Jump", true);
          }
          if (!last) w.world.frame(kFrame);
          const Corner c = deepestCorner(shell, buildings);
          worst = std::max(worst, c.depth);
          ASSERT_LT(c.depth, last ? 0.3f : 0.75f)
              << car.name() << " inside " << c.in->building->name() << (last ? " at rest" : " at speed") << " after the run from ("
              << a.start.x << ", " << a.start.z << ") at " << a.angle << " degrees to the wall";
          const Vec3 at = car.transform().position();
          ASSERT_GT(at.y, -0.5f) << "under the ground or in the water at (" << at.x << ", " << at.z << ") after the run from ("
                                 << a.start.x << ", " << a.start.z << ")";
          ASSERT_TRUE(inside.holds({at.x, at.z}, 0)) << "out of the level";
          if (last) break;
        }
        angles.push_back(a.angle);
      }
      w.world.destroy(car);
      w.world.frame(kFrame);
    }
  }
  RecordProperty("runs", runs);
  EXPECT_GT(runs, 300);
  const auto glancing = std::count_if(angles.begin(), angles.end(), [](float a) { return a < 35; });
  const auto square = std::count_if(angles.begin(), angles.end(), [](float a) { return a > 70; });
  EXPECT_GT(glancing, runs / 5) << "glancing hits";
  EXPECT_GT(square, runs / 10) << "square hits";
  RecordProperty("glancing", int(glancing));
  RecordProperty("square", int(square));
  RecordProperty("deepest_cm", int(worst * 100));
}
