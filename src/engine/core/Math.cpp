#include "engine/core/Math.h"

#include <cmath>

namespace gh {

namespace {
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;  // 359.99999 is 0 as far as anyone reading it cares
  return d;
}
}  // namespace

Quat eulerToQuat(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vec3 quatToEuler(Quat q) {
  // Decompose R = Ry * Rx * Rz: the forward column carries yaw and pitch, the up column the roll.
  q = glm::normalize(q);
  const glm::mat3 m = glm::mat3_cast(q);
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);  // row 1 of the forward column, negated
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

Quat angleAxis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-9f) return Quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-9f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace gh
