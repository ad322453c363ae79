// The pose of a game object: local position, rotation and scale under its parent, and the world
// pose derived from the chain of parents.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace gh {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Local pose.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    moved();
  }
  void setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    moved();
  }
  void setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = eulerToQuat(degrees);
    moved();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    moved();
  }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
  Mat4 localToWorld() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  // Turns the object so that its forward points at target, with its up as close to up as it goes.
  void lookAt(Vec3 target, Vec3 up = kUp);
  // Rotates by Euler angles about the object's own axes (Self) or the world axes (World).
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  // Turns the object about a world axis through a world point, moving and rotating it.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void translate(Vec3 delta, Space space = Space::Self);

 private:
  friend class World;
  void rotateBy(Quat delta, Space space);
  // Tells the world that this pose changed (World::takeMoved).
  void moved();

  // Brings the world pose up to date with the local poses up the chain of parents.
  void refreshWorld() const;
  const Mat4& worldToLocal() const;

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  uint32_t movedMark_ = 0;  // the world's mark when it was last listed as moved
  uint32_t localVersion_ = 0;  // counts the changes of the local pose

  // The world pose as last worked out, asked for many times a frame. It is good while no pose
  // anywhere has changed (World::poseEpoch); past that, while neither this local pose nor the
  // parent's world pose (its stamp) has changed, so that a vehicle driving through the city leaves
  // the poses of the city's houses as they were. Rotation, position and inverse are worked out
  // when first asked for.
  enum Known : uint8_t { kRotation = 1, kPosition = 2, kInverse = 4 };
  mutable Mat4 localToWorld_{1};
  mutable Mat4 worldToLocal_{1};
  mutable Quat rotation_{1, 0, 0, 0};
  mutable Vec3 position_{0, 0, 0};
  mutable uint64_t checkedEpoch_ = 0;
  mutable uint64_t stamp_ = 0;  // names the world pose last worked out; 0 for none yet
  mutable uint64_t parentStamp_ = 0;
  mutable uint32_t stampedVersion_ = 0;
  mutable uint8_t known_ = 0;
};

}  // namespace gh
