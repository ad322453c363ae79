/*
 * Moves an object along paths over the navigation mesh, leaving the steering to the mesh's own
 * agents. Navigation attaches an enabled agent through joined(), then in each fixed step calls
 * beforeStep(), steps the mesh and calls afterStep(). setDestination() just records the wish;
 * beforeStep() hands it to the mesh, and afterStep() copies the result back and moves the body or
 * the transform. mesh_ and index_ hold from joined() to left(), and the two step methods need them
 * set.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/RigidBody.h"

namespace gh {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Within a centimetre of the end of its path an agent is there.
constexpr float kArrived = 0.01f;
// A path that ends farther than this from the destination asked for falls short of it.
constexpr float kShortfall = 0.5f;
// Below this speed an agent keeps the way it faces.
constexpr float kTurnSpeed = 0.1f;

std::string place(Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void NavMeshAgent::onEnable() {
  navigation_ = world().service<Navigation>();
  if (navigation_) navigation_->add(*this);
}

void NavMeshAgent::onDisable() {
  // Removal comes first because it reaches left(), which needs mesh_ and index_ to give up the
  // mesh's agent. The destination is cleared too, or joined() would ask for it again after the
  // next enable.
  if (navigation_) navigation_->remove(*this);
  destination_.reset();
  destinationAsked_ = false;
  state_ = {};
}

void NavMeshAgent::setDestination(Vec3 destination) {
  const bool underWay = destinationAsked_ || state_.path == NavAgentState::Path::Valid ||
                        state_.path == NavAgentState::Path::Pending;
  // A repeat within 1 cm is dropped while the earlier request is waiting, pending or has a valid
  // path. After a failed path the same point is asked for again, so a caller can retry.
  if (destination_ && underWay && glm::distance(*destination_, destination) < 0.01f) return;
  destination_ = destination;
  destinationAsked_ = true;
  // If the new path fails, remainingDistance() then still gives infinity and not what was left of
  // the old path.
  remaining_ = kInf;
}

// Covers the gap between setDestination() and the step that passes the wish on, so a caller asking
// right after setDestination() does not read the old path's distance.
bool NavMeshAgent::pathPending() const { return destinationAsked_ || state_.path == NavAgentState::Path::Pending; }

float NavMeshAgent::remainingDistance() const { return pathPending() ? kInf : remaining_; }

void NavMeshAgent::resetPath() {
  if (mesh_) mesh_->stopAgent(index_);
  destination_.reset();
  destinationAsked_ = false;
  state_.path = NavAgentState::Path::None;
}

void NavMeshAgent::checkFields(FieldFaults& faults) const {
  // The checks are written as negated comparisons so that NaN, which fails every comparison,
  // counts as a fault too.
  if (!(speed >= 0)) faults.fault("speed", "must not be below 0");
  if (!(acceleration > 0)) faults.fault("acceleration", "must be above 0, or the agent never sets off");
  if (!(angularSpeed >= 0)) faults.fault("angularSpeed", "must not be below 0");
  if (!(stoppingDistance >= 0)) faults.fault("stoppingDistance", "must not be below 0");
  if (!(radius > 0 && radius <= NavMesh::kMaxAgentRadius))
    faults.fault("radius", "must be above 0 and at most " + std::to_string(int(NavMesh::kMaxAgentRadius)) + " m");
  if (!(height > 0)) faults.fault("height", "must be above 0");
}

NavAgentMotion NavMeshAgent::motion() const {
  NavAgentMotion m;
  m.radius = radius;
  m.height = height;
  m.maxSpeed = speed;
  m.acceleration = acceleration;
  return m;
}

void NavMeshAgent::report(const std::string& what) {
  world().console().log(gameObject().path() + ": " + what);
  world().traceEvent("navigation", gameObject().path(), what);
}

void NavMeshAgent::joined(NavMesh& mesh, int index) {
  mesh_ = &mesh;
  index_ = index;
  // Navigation::join() has just added the agent with motion(), whose maximum is speed, so this
  // matches what the mesh holds. A destination set before joining, or kept from an earlier mesh,
  // is asked for again below.
  maxSpeedSet_ = speed;
  destinationAsked_ = destination_.has_value();
}

// Stopped where it stands: a body keeps only its fall.
void NavMeshAgent::left() {
  if (mesh_) mesh_->removeAgent(index_);
  mesh_ = nullptr;
  index_ = -1;
  if (auto* body = getComponent<RigidBody>()) body->setVelocity({0, body->velocity().y, 0});
}

void NavMeshAgent::beforeStep() {
  body_ = getComponent<RigidBody>();
  // Physics may have moved the body since the last step, so the mesh's agent is put back where the
  // body really is before it steers.
  if (body_) mesh_->placeAgent(index_, body_->position());
  if (destinationAsked_) {
    destinationAsked_ = false;
    if (mesh_->requestMove(index_, *destination_)) {
      state_.path = NavAgentState::Path::Pending;
      shortfallChecked_ = false;
    } else {
      state_.path = NavAgentState::Path::Failed;
      report("destination " + place(*destination_) + " has no navigation mesh near it: staying where it is");
    }
  }
  // Speed for this step: full, or what lets it come to rest stoppingDistance short of the end.
  float wanted = speed;
  if (hasPath() && std::isfinite(remaining_)) {
    // The cap is v = sqrt(2 * a * d), the speed from which braking at a stops within d. With speed
    // 3.5, acceleration 8 and 0.5 m left it is sqrt(8), about 2.83 m/s; braking begins about 0.77
    // m before the stopping point.
    const float left = remaining_ - stoppingDistance;
    if (left <= 0)
      wanted = 0;
    else if (autoBraking)
      wanted = std::min(speed, std::sqrt(2 * acceleration * left));
  }
  if (wanted != maxSpeedSet_) {
    NavAgentMotion m = motion();
    m.maxSpeed = wanted;
    mesh_->setMotion(index_, m);
    maxSpeedSet_ = wanted;
  }
}

void NavMeshAgent::afterStep(float dt) {
  state_ = mesh_->agentState(index_);
  if (state_.path == NavAgentState::Path::Valid) {
    remaining_ = state_.remaining < kArrived ? 0 : state_.remaining;
    if (!shortfallChecked_ && destination_) {
      shortfallChecked_ = true;
      // Height is left out of the distance, so a destination given above the path's end is no
      // shortfall. With radius 0.5 the limit is 0.5 m; with radius 0.8 it is 0.8 m.
      if (state_.partial || flatDistance(state_.pathEnd, *destination_) > std::max(kShortfall, radius))
        report("destination " + place(*destination_) + " cannot be reached: going as near as it can, to " +
               place(state_.pathEnd));
    }
  } else if (state_.path == NavAgentState::Path::Failed && !shortfallChecked_) {
    shortfallChecked_ = true;
    report("finds no way to " + place(destination_.value_or(state_.position)) + ": staying where it is");
  }

  const Vec3 v = state_.velocity;
  if (body_) {
    // The vertical speed stays with physics. Spin is zeroed so that collisions do not turn the
    // body against turnTowards().
    body_->setVelocity({v.x, body_->velocity().y, v.z});
    body_->setAngularVelocity({0, 0, 0});
  } else {
    transform().setPosition(state_.position + Vec3(0, baseOffset, 0));
  }
  turnTowards(v, dt);
}

// Turns about the vertical towards the way it moves, at most angularSpeed degrees a second.
void NavMeshAgent::turnTowards(Vec3 direction, float dt) {
  if (glm::length(Vec2(direction.x, direction.z)) < kTurnSpeed) return;
  const Vec3 ahead = transform().forward();
  const float now = std::atan2(ahead.x, ahead.z) * 180 / 3.14159265f;
  const float goal = std::atan2(direction.x, direction.z) * 180 / 3.14159265f;
  // The remainder picks the shorter way round: from 170 to -170 degrees the difference of -340
  // becomes 20. At 120 degrees a second and a step of 0.02 s the clamp then allows 2.4 of them.
  float turn = std::remainder(goal - now, 360.0f);
  const float most = angularSpeed * dt;
  turn = std::clamp(turn, -most, most);
  const Quat q = angleAxis(now + turn, kUp);
  if (body_)
    body_->setRotation(q);
  else
    transform().setRotation(q);
}

}  // namespace gh
