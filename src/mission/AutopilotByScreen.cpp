// The autopilot by the screen alone: it reads the guide arrow at the top of the screen (which way
// the route goes on, in degrees from the vehicle's nose or the walker's view) and the distance to
// go, and steers by them as a player would, with a simple rule for walls. It never reads the
// route, the gates or the stops; what it tells of them (gates passed, stops shown) it only reports.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "mission/Autopilot.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "engine/scene/SceneRefs.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gh {


namespace {

// Where the screen shows what the driver goes by.
constexpr const char* kArrow = "GuideCanvas/Guide/Arrow";
constexpr const char* kDistance = "VehicleCanvas/NextStop/Distance";

// Driving: brisk while the arrow points ahead, slow into a turn or the last metres; the arrow's
// angle that takes full lock; beyond this angle the way lies behind, and the vehicle backs round.
constexpr float kCruise = 12, kTurning = 5, kClosing = 7;  // m/s
constexpr float kSharp = 35, kFullLock = 25, kBehind = 110;  // degrees
constexpr float kClose = 25;                                  // m on the readout
// A wall: pushing on without getting anywhere this long means back off, turning the other way,
// for a moment; after a few such tries the RESET control puts the vehicle right.
constexpr double kStuckAfter = 1.2, kBackFor = 1.3;
constexpr float kStuckWithin = 0.8f;  // m
constexpr int kBackingsBeforeReset = 4;
// On foot: a walker pushed against something steps aside for a moment.
constexpr double kWalkerStuckAfter = 1.0, kSideStepFor = 0.8;

// The arrow's angle, + to the right, when it is on the screen.
std::optional<float> arrowOnScreen(World& world) {
  const GameObject* arrow = world.activeScene().findPath(kArrow);
  if (!arrow || !arrow->activeInHierarchy()) return std::nullopt;
  const Image* image = arrow->getComponent<Image>();
  return image ? std::optional(image->turn) : std::nullopt;
}

// The metres the readout shows ("Gate 120 m"), when it shows any.
std::optional<float> distanceOnScreen(World& world) {
  const GameObject* readout = world.activeScene().findPath(kDistance);
  const Text* text = readout && readout->activeInHierarchy() ? readout->getComponent<Text>() : nullptr;
  if (!text) return std::nullopt;
  const std::string& s = text->text;
  const size_t digits = s.find_first_of("0123456789");
  int metres = 0;
  if (digits == std::string::npos || std::from_chars(s.data() + digits, s.data() + s.size(), metres).ec != std::errc{})
    return std::nullopt;
  return float(metres);
}

}  // namespace

void Autopilot::followScreen(GameManager& gm) {
  // Only for telling the milestones as the route-knowing autopilot tells them; never for steering.
  if (GameObject* told = target(gm)) heading(told);
  const std::optional<float> arrow = arrowOnScreen(world_);
  GameObject* car = gm.vehicle();
  const bool driving = activeInHierarchy(car) && activeInHierarchy(gm.vehicleCam);
  GameObject* walker = gm.manager->character.get();
  const bool walking = !driving && activeInHierarchy(walker);
  if (walking && !onFoot_) say("on foot");
  onFoot_ = walking;
  if (!arrow || world_.time().timeScale == 0 || (!driving && !walking)) {
    hands_->letGo();
    return;
  }
  if (walking) return walkByArrow(*walker, *arrow);
  driveByArrow(*car, *arrow, distanceOnScreen(world_));
}

// True once the point has stayed within `within` metres of where it stood for `seconds`; the
// clock starts again whenever it gets away.
bool Autopilot::standingStill(Vec3 here, float within, double seconds) {
  const double now = world_.time().unscaledTime;
  if (standingSince_ < 0 || glm::length(Vec2(here.x - standingAt_.x, here.z - standingAt_.z)) > within) {
    standingAt_ = here;
    standingSince_ = now;
    return false;
  }
  return now - standingSince_ >= seconds;
}

// The stick pushed the way the arrow points, in the view's axes (the walker turns to the view as
// it moves). Against a wall it steps aside, one side and then the other.
void Autopilot::walkByArrow(const GameObject& walker, float arrow) {
  const double now = world_.time().unscaledTime;
  if (now < sideStepUntil_) return hands_->move(sideStep_, 0.3f);
  if (standingStill(walker.transform().position(), 0.3f, kWalkerStuckAfter)) {
    sideStep_ = -sideStep_;
    sideStepUntil_ = now + kSideStepFor;
    standingSince_ = -1;
    return hands_->move(sideStep_, 0.3f);
  }
  const float a = glm::radians(arrow);
  hands_->move(std::sin(a), std::cos(a));
}

void Autopilot::driveByArrow(GameObject& car, float arrow, std::optional<float> distance) {
  const double now = world_.time().unscaledTime;
  const Transform& t = car.transform();
  float speed = 0;
  if (const auto* body = car.getComponent<RigidBody>()) speed = glm::dot(body->velocity(), t.forward());

  if (now < backingUntil_) return hands_->move(backingSteer_, -1);
  // The way lies behind: back round, the wheels turned away from it, so the nose swings to it.
  if (std::abs(arrow) > kBehind) {
    standingSince_ = -1;
    return hands_->move(arrow > 0 ? -1.0f : 1.0f, speed > -4 ? -1.0f : 0.0f);
  }
  const float steer = std::clamp(arrow / kFullLock, -1.0f, 1.0f);
  float wanted = kCruise;
  if (distance && *distance < kClose) wanted = kClosing;
  if (std::abs(arrow) > kSharp) wanted = kTurning;

  if (standingStill(t.position(), kStuckWithin, kStuckAfter)) {
    standingSince_ = -1;
    if (++backings_ > kBackingsBeforeReset) {
      backings_ = 0;
      say("stuck: RESET");
      hands_->tap("Recover");
      return;
    }
    backingSteer_ = -steer;
    backingUntil_ = now + kBackFor;
    return hands_->move(backingSteer_, -1);
  }
  if (speed > 3) backings_ = 0;
  hands_->move(steer, std::clamp((wanted - speed) / 3.0f, -1.0f, 1.0f));
}

}  // namespace gh
