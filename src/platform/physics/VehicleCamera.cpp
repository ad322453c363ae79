/*
 * Places the camera behind and above a vehicle each frame, after the updates. The heading yaw_ is
 * eased first, then the position is eased towards the place that heading gives, and last the
 * camera is turned to look at the vehicle.
 */
#include "platform/physics/VehicleCamera.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/VehicleController.h"

namespace gh {

namespace {

// Heading in degrees about the up axis: 0 along +z and 90 along +x.
float yawOf(Vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// The shorter way round from one heading to another, in degrees.
float angleBetween(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes a turn of 20 and not most of a circle.
  // The remainder also copes with a yaw_ that has grown past a full turn.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

GameObject* VehicleCamera::followed() const {
  if (GameObject* t = target.get()) return t;
  const Physics* physics = world().service<Physics>();
  return physics && !physics->vehicles().empty() ? &physics->vehicles().front()->gameObject() : nullptr;
}

void VehicleCamera::lateUpdate() {
  GameObject* vehicle = followed();
  if (!vehicle) return;
  const Transform& v = vehicle->transform();
  const Vec3 pivot = v.position();
  const float heading = yawOf(v.forward());
  auto placeFor = [&](float yaw) {
    const Vec3 back = eulerToQuat({0, yaw, 0}) * -kForward;
    return pivot + back * distance + kUp * height;
  };

  const float dt = float(world().time().deltaTime);
  // Measured to the place behind the vehicle's present heading. With the default distance of 7,
  // even a spin on the spot shifts that place by at most 14, well under the 30 that makes the
  // camera jump.
  if (!placed_ || glm::length(transform().position() - placeFor(heading)) > snapDistance) {
    yaw_ = heading;
    transform().setPosition(placeFor(yaw_));
    placed_ = true;
  } else {
    // Exponential easing: the same feel at any frame rate, and still while the game is paused.
    yaw_ += angleBetween(yaw_, heading) * (1 - std::exp(-turnSharpness * dt));
    // At the default sharpness of 6 and a frame of 1/60 s, about a tenth of the gap closes each
    // frame.
    const Vec3 here = transform().position();
    transform().setPosition(here + (placeFor(yaw_) - here) * (1 - std::exp(-followSharpness * dt)));
  }
  transform().lookAt(pivot + kUp * lookHeight);
}

}  // namespace gh
