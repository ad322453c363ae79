/*
 * Drives the vehicle through scripted axes, stepping the world a sixtieth of a second at a time,
 * and works out each figure from the speed, position or heading it then reads. A test starts from
 * the vehicle's present state and leaves it moved. Several use secondsTo as their run-up; it
 * returns with full throttle still set, so they set the axis again at once.
 */
#include "engine/physics/VehicleFigures.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"

namespace gh::vehicle_figures {

namespace {

constexpr double kStep = 1.0 / 60;

// A throttle that holds a speed: full below it, easing off towards it, braking above it.
float pedalFor(float kmh, float target) { return std::clamp((target - kmh) * 0.25f, -1.0f, 1.0f); }

}  // namespace

double secondsTo(World& world, ScriptedInput& pedals, VehicleController& v, float kmh) {
  pedals.setAxis("Vertical", 1);
  pedals.setAxis("Horizontal", 0);
  for (int frames = 0; frames < 3600; ++frames) {
    // Checked before stepping, so a vehicle already at kmh gives 0, and one that gets there after
    // 90 frames gives 1.5.
    if (v.speedKmh() >= kmh) return frames * kStep;
    world.frame(kStep);
  }
  return -1;
}

float topSpeed(World& world, ScriptedInput& pedals, VehicleController& v) {
  pedals.setAxis("Vertical", 1);
  pedals.setAxis("Horizontal", 0);
  // Below zero, so that a vehicle still at 0 km/h after the first second (a gain of 1) is not
  // taken as settled.
  float last = -1;
  // Settled when a second of throttle adds less than a tenth of a km/h.
  for (int second = 0; second < 60; ++second) {
    for (int i = 0; i < 60; ++i) world.frame(kStep);
    if (v.speedKmh() - last < 0.1f) break;
    last = v.speedKmh();
  }
  return v.speedKmh();
}

Circle turningCircle(World& world, ScriptedInput& pedals, VehicleController& v, float kmh) {
  pedals.setAxis("Horizontal", 0);
  // The throttle eases near the target (2 km/h short gives 0.5), so resistance may hold the speed
  // just under kmh; the 30 second limit then ends the run-up.
  for (int i = 0; i < 60 * 30 && v.speedKmh() < kmh; ++i) {
    pedals.setAxis("Vertical", pedalFor(v.speedKmh(), kmh));
    world.frame(kStep);
  }
  pedals.setAxis("Horizontal", 1);
  const RigidBody* body = v.getComponent<RigidBody>();
  double speed = 0, turn = 0;
  // Three seconds to settle into the circle, then two averaged.
  for (int i = 0; i < 300; ++i) {
    pedals.setAxis("Vertical", pedalFor(v.speedKmh(), kmh));
    world.frame(kStep);
    if (i < 180) continue;
    const Vec3 velocity = body ? body->velocity() : Vec3(0);
    speed += std::hypot(velocity.x, velocity.z);
    turn += std::abs(body ? body->angularVelocity().y : 0.0f);
  }
  pedals.setAxis("Horizontal", 0);
  pedals.setAxis("Vertical", 0);
  const float kept = float(speed / 120 * 3.6);
  // Both sums cover the same 120 frames, so their ratio is that of the averages: 10 m/s at 0.5
  // rad/s gives 40 m.
  return {turn > 1e-6 ? float(2 * speed / turn) : INFINITY, kept};
}

float stoppingDistance(World& world, ScriptedInput& pedals, VehicleController& v, float kmh, bool handbrake) {
  secondsTo(world, pedals, v, kmh);
  const Vec3 from = v.transform().position();
  pedals.setAxis("Vertical", handbrake ? 0.0f : -1.0f);
  pedals.setButton("Jump", handbrake);
  // Under 0.5 m/s (1.8 km/h) a held brake pedal drives backwards, so the loop ends before the car
  // backs up and shortens the distance.
  for (int i = 0; i < 60 * 20 && v.speedKmh() > 0.5f; ++i) world.frame(kStep);
  pedals.setAxis("Vertical", 0);
  pedals.setButton("Jump", false);
  return glm::length(v.transform().position() - from);
}

float quarterTurnReach(World& world, ScriptedInput& pedals, VehicleController& v, float kmh) {
  secondsTo(world, pedals, v, kmh);
  const Vec3 from = v.transform().position(), ahead = v.transform().forward();
  pedals.setAxis("Vertical", 0.3f);
  pedals.setAxis("Horizontal", 1);
  // The dot product reaches 0 at 90 degrees from the starting heading.
  for (int i = 0; i < 60 * 10 && glm::dot(v.transform().forward(), ahead) > 0; ++i) world.frame(kStep);
  pedals.setAxis("Vertical", 0);
  pedals.setAxis("Horizontal", 0);
  return glm::dot(v.transform().position() - from, ahead);
}

float tapTurn(World& world, ScriptedInput& pedals, VehicleController& v, float kmh, float tapSeconds) {
  secondsTo(world, pedals, v, kmh);
  const Vec3 ahead = v.transform().forward();
  pedals.setAxis("Vertical", 0.3f);
  pedals.setAxis("Horizontal", 1);
  const int tap = int(tapSeconds * 60 + 0.5f);
  for (int i = 0; i < tap + 60; ++i) {
    if (i == tap) pedals.setAxis("Horizontal", 0);
    world.frame(kStep);
  }
  pedals.setAxis("Vertical", 0);
  const Vec3 now = v.transform().forward();
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
  return glm::degrees(std::acos(std::clamp(glm::dot(Vec2(now.x, now.z), Vec2(ahead.x, ahead.z)) /
                                               (glm::length(Vec2(now.x, now.z)) * glm::length(Vec2(ahead.x, ahead.z))),
                                           -1.0f, 1.0f)));
}

}  // namespace gh::vehicle_figures
