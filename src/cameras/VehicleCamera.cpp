#include "cameras/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {

float yawOf(Vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// The shorter way round from one heading to another, in degrees.
float angleBetween(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Exponential easing: the same feel at any frame rate, and still while the game is paused.
float ease(float sharpness, float dt) { return 1 - std::exp(-sharpness * dt); }

constexpr float kTeleport = 4;  // metres in one frame
constexpr float kMostRise = 5;  // metres a camera pulled in rises
constexpr float kBeside = 8;    // metres: a point of interest this near is not looked at
constexpr float kAlongTheGround = 3;  // how much faster it follows along the ground than up and down

// Whether the vehicle stands beside one of the active things in the list.
bool besideOneOf(const std::vector<Ref<GameObject>>& list, Vec3 at) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) {
    const GameObject* o = r.get();
    if (!o || !o->activeInHierarchy()) return false;
    const Vec3 d = o->transform().position() - at;
    return glm::length(Vec2(d.x, d.z)) <= kBeside;
  });
}

// The vehicle's own solid boxes, in its own axes, as one box: the camera never stands in it.
VehicleCamera::Body bodyOf(const GameObject& vehicle) {
  VehicleCamera::Body b{Vec3(1e9f), Vec3(-1e9f)};
  for (const BoxCollider* box : vehicle.getComponentsInChildren<BoxCollider>()) {
    if (box->isTrigger) continue;
    const Vec3 centre = vehicle.transform().inverseTransformPoint(box->transform().position()) + box->center;
    b.min = glm::min(b.min, centre - box->size * 0.5f);
    b.max = glm::max(b.max, centre + box->size * 0.5f);
  }
  return b.min.x > b.max.x ? VehicleCamera::Body{} : b;
}

}  // namespace

GameObject* VehicleCamera::followed() const {
  if (GameObject* t = target.get()) return t;
  const Physics* physics = world().service<Physics>();
  return physics && !physics->vehicles().empty() ? &physics->vehicles().front()->gameObject() : nullptr;
}

void VehicleCamera::onEnable() {
  placed_ = false;
  measured_ = nullptr;
}

// The first active point of interest in range, while the vehicle has all but stopped or has
// arrived at a stop.
const GameObject* VehicleCamera::pointOfInterest(const GameObject& vehicle) const {
  const Vec3 at = vehicle.transform().position();
  if (resting_ < restBeforeLooking && !besideOneOf(arrivals, at)) return nullptr;
  for (const Ref<GameObject>& r : lookTowards) {
    const GameObject* o = r.get();
    if (!o || !o->activeInHierarchy()) continue;
    const Vec3 d = o->transform().position() - at;
    const float flat = glm::length(Vec2(d.x, d.z));
    // Beside it, the vehicle is in the way of any view of it: the next one is looked at (on the
    // destination's pad, the hospital).
    if (flat < lookRange && flat > kBeside) return o;
  }
  return nullptr;
}

void VehicleCamera::timeTheRest(const GameObject& vehicle, float dt) {
  const RigidBody* body = vehicle.getComponent<RigidBody>();
  const Input* input = world().service<Input>();
  const bool still = !body || glm::length(body->velocity()) <= stoppedSpeed;
  const bool pedals = input && std::abs(input->getAxis("Vertical")) > 0.1f;
  resting_ = still && !pedals ? resting_ + dt : 0;
}

float VehicleCamera::headingFor(const GameObject& vehicle) const {
  const Transform& t = vehicle.transform();
  float heading = yawOf(t.forward());
  if (const GameObject* poi = pointOfInterest(vehicle)) heading = yawOf(poi->transform().position() - t.position());
  return view_ == View::LookBack ? heading + 180 : heading;
}

void VehicleCamera::lateUpdate() {
  GameObject* vehicle = followed();
  if (!vehicle) return;
  if (const Input* input = world().service<Input>(); input && input->getButtonDown("Camera"))
    view_ = View((int(view_) + 1) % 4);
  const float back = view_ == View::Near ? nearDistance : view_ == View::Far ? farDistance : distance;
  const float up = view_ == View::Near ? nearHeight : view_ == View::Far ? farHeight : height;
  const Vec3 pivot = vehicle->transform().position();
  const Vec3 aim = pivot + kUp * lookHeight;
  timeTheRest(*vehicle, float(world().time().deltaTime));
  const float heading = headingFor(*vehicle);
  auto placeFor = [&](float yaw) { return pivot + eulerToQuat({0, yaw, 0}) * -kForward * back + kUp * up; };

  const float dt = float(world().time().deltaTime);
  // A vehicle that moved farther in a frame than it can drive was put there: a level's start, a
  // recovery.
  const bool teleported = glm::length(pivot - lastPivot_) > kTeleport;
  lastPivot_ = pivot;
  if (!placed_ || teleported || glm::length(place_ - placeFor(heading)) > snapDistance) {
    yaw_ = heading;
    place_ = placeFor(yaw_);
    reach_ = std::numeric_limits<float>::max();
    placed_ = true;
  } else {
    yaw_ += angleBetween(yaw_, heading) * ease(turnSharpness, dt);
    // Round the vehicle it swings only as fast as the yaw eases, and it hardly trails behind in
    // a turn (a trailing camera shows the vehicle side-on and hides where it points): along the
    // ground it closes on its place several times faster than it does over bumps.
    const Vec3 want = placeFor(yaw_);
    const float along = ease(followSharpness * kAlongTheGround, dt);
    place_ = {place_.x + (want.x - place_.x) * along, place_.y + (want.y - place_.y) * ease(followSharpness, dt),
              place_.z + (want.z - place_.z) * along};
  }
  transform().setPosition(outOfTheBody(*vehicle, keepClearOfWalls(aim, place_, dt)));
  // Pulled in, it looks far ahead along the road as well, over the vehicle rather than at its roof.
  const float lost = glm::length(place_ - aim) - reach_;
  transform().lookAt(aim + eulerToQuat({0, yaw_, 0}) * kForward * std::clamp(lost * 2, 0.0f, back * 1.5f));
}

// Where the camera may stand on the line from the point looked at to its place: it glides in
// while a wider ball touches a wall, is held out of reach of the wall by the ball of its own
// radius, and eases back out when the way is clear.
Vec3 VehicleCamera::keepClearOfWalls(Vec3 aim, Vec3 place, float dt) {
  const float want = glm::length(place - aim);
  Physics* physics = world().service<Physics>();
  if (!physics || want < 1e-4f) return place;
  const float hard = physics->sphereCastStatics(aim, place, radius);
  const float soft = std::min(physics->sphereCastStatics(aim, place, radius * 2.5f), hard);
  if (soft < reach_)
    reach_ += (soft - reach_) * ease(followSharpness * 2, dt);
  else
    reach_ += (soft - reach_) * ease(releaseSharpness, dt);
  reach_ = std::min({reach_, hard, want});
  const Vec3 pulledIn = aim + (place - aim) / want * reach_;
  const float rise = std::min(want - reach_, kMostRise);
  if (rise < 0.01f) return pulledIn;
  return pulledIn + kUp * physics->sphereCastStatics(pulledIn, pulledIn + kUp * rise, radius);
}

// Pulled in close by a wall behind, the camera would stand inside the vehicle and show the
// inside of its roof: it goes up over the roof instead, as far as the roof's clearance.
Vec3 VehicleCamera::outOfTheBody(const GameObject& vehicle, Vec3 at) {
  // Measured once for each vehicle followed: its colliders do not change while it drives.
  if (measured_ != &vehicle) {
    body_ = bodyOf(vehicle);
    measured_ = &vehicle;
  }
  const Body& body = body_;
  const Vec3 local = vehicle.transform().inverseTransformPoint(at);
  const bool over = local.x > body.min.x - radius && local.x < body.max.x + radius &&
                    local.z > body.min.z - radius && local.z < body.max.z + radius;
  if (!over || local.y >= body.max.y + radius) return at;
  const Vec3 up = vehicle.transform().transformDirection({0, body.max.y + radius + roofClearance - local.y, 0});
  Physics* physics = world().service<Physics>();
  const float free = physics ? physics->sphereCastStatics(at, at + up, radius) : glm::length(up);
  return at + glm::normalize(up) * free;
}

void VehicleCamera::describe(ComponentRegistry& registry) {
  // The chase camera's distances in metres, its sharpnesses per second.
  constexpr NumberRange metres{0, 1000}, heights{-100, 1000}, sharpness{0, 1000};
  registry.add<VehicleCamera>("VehicleCamera")
      .field("target", &VehicleCamera::target)
      .field("distance", &VehicleCamera::distance, metres)
      .field("height", &VehicleCamera::height, heights)
      .field("lookHeight", &VehicleCamera::lookHeight, heights)
      .field("followSharpness", &VehicleCamera::followSharpness, sharpness)
      .field("turnSharpness", &VehicleCamera::turnSharpness, sharpness)
      .field("snapDistance", &VehicleCamera::snapDistance, metres)
      .field("nearDistance", &VehicleCamera::nearDistance, metres)
      .field("nearHeight", &VehicleCamera::nearHeight, heights)
      .field("farDistance", &VehicleCamera::farDistance, metres)
      .field("farHeight", &VehicleCamera::farHeight, heights)
      .field("radius", &VehicleCamera::radius, metres)
      .field("releaseSharpness", &VehicleCamera::releaseSharpness, sharpness)
      .field("roofClearance", &VehicleCamera::roofClearance, metres)
      .field("lookTowards", &VehicleCamera::lookTowards)
      .field("lookRange", &VehicleCamera::lookRange, metres)
      .field("stoppedSpeed", &VehicleCamera::stoppedSpeed, NumberRange{0, 100})
      .field("arrivals", &VehicleCamera::arrivals);
}

}  // namespace gh
