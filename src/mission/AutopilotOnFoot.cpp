// The autopilot on foot: it walks the driver to the vehicle, or in a level that ends on foot to
// its destination, along the way the navigation mesh finds, pushing the stick as a player would.
#include <cmath>
#include <cstdio>

#include "mission/Autopilot.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "engine/scene/SceneRefs.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"

namespace gh {


namespace {

// A corner of the way counts as reached this near; the way is found again this often, so that a
// walker pushed off it finds its way back.
constexpr float kCornerReached = 0.6f;
constexpr double kReplanEvery = 1.0;
// A walker that has not gone this far in this many seconds of running time is stuck.
constexpr float kStuckDistance = 0.5f;
constexpr double kStuckAfter = 4.0;

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

std::string where(Vec3 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.z);
  return text;
}

}  // namespace

// Where the driver walks: into the vehicle while the way in is open, else to the stop the
// mission shows (level 1's hospital door). Nothing to walk to: it stands still.
bool Autopilot::walkOnFoot(GameManager& gm) {
  Manager& m = *gm.manager;
  GameObject* walker = m.character.get();
  if (!activeInHierarchy(walker) || activeInHierarchy(gm.vehicleCam)) {
    if (onFoot_) hands_->letGo();
    onFoot_ = false;
    return false;
  }
  if (!onFoot_) say("on foot");
  onFoot_ = true;
  GameObject* goal = activeInHierarchy(m.carEnterCheckP) ? m.carEnterCheckP.get() : target(gm);
  if (!goal) {
    hands_->letGo();
    return true;
  }
  heading(goal);
  if (stuck(*walker, *goal)) return true;
  const std::optional<Vec3> next = nextStep(*walker, *goal);
  if (!next) return true;
  // The stick moves the driver in its own axes, so the way is pushed in those axes.
  Vec3 local = walker->transform().inverseTransformDirection(*next - walker->transform().position());
  local.y = 0;
  if (glm::length(local) > 1e-3f) local = glm::normalize(local);
  hands_->move(local.x, local.z);
  return true;
}

// The next corner of the way to goal; the goal itself where no navigation mesh lies under the
// walker (a district still made of markers on flat ground).
std::optional<Vec3> Autopilot::nextStep(const GameObject& walker, GameObject& goal) {
  const Vec3 from = walker.transform().position();
  const Vec3 to = goal.transform().position();
  const Navigation* nav = world_.service<Navigation>();
  if (!nav || !nav->meshAt(from)) return to;
  const double now = world_.time().unscaledTime;
  if (way_.goal != &goal || way_.plannedAt < 0 || now - way_.plannedAt >= kReplanEvery) {
    const NavPath path = nav->findPath(from, to);
    if (path.corners.empty()) {
      end(1, "fail (no way on foot from " + where(from) + " to " + goal.path() + ")");
      return std::nullopt;
    }
    if (!path.reachesGoal && way_.goal != &goal)
      world_.traceEvent("autopilot", goal.path(), "cannot be walked to; going as near as the way leads");
    way_ = {&goal, path.corners, 1, now};
  }
  while (way_.next + 1 < way_.corners.size() && flatDistance(from, way_.corners[way_.next]) < kCornerReached) ++way_.next;
  return way_.next < way_.corners.size() ? way_.corners[way_.next] : to;
}

// A walker that keeps pushing without getting anywhere ends the run, saying where it stands.
bool Autopilot::stuck(const GameObject& walker, const GameObject& goal) {
  const Vec3 here = walker.transform().position();
  const double now = world_.time().unscaledTime;
  if (world_.time().timeScale == 0 || standingSince_ < 0 || flatDistance(here, standingAt_) > kStuckDistance) {
    standingAt_ = here;
    standingSince_ = now;
    return false;
  }
  if (now - standingSince_ < kStuckAfter) return false;
  end(1, "fail (stuck at " + where(here) + " on the way to " + goal.path() + ")");
  return true;
}

}  // namespace gh
