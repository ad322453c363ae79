// Vectors and rotations of the game world.
//
// World axes: y is up, +z is forward, +x is right. Euler angles are in degrees and are applied
// z first, then x, then y (roll, pitch, yaw), so that (0, 180, 0) faces a thing towards -z.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (yaw about y, pitch about x, roll about z).
Quat eulerToQuat(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of eulerToQuat.
Vec3 quatToEuler(Quat q);
// Rotation of angle degrees about an axis.
Quat angleAxis(float degrees, Vec3 axis);
// Rotation that looks along forward with the given up; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace gh
