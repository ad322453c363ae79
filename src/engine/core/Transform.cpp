/*
 * Works out world poses from local ones on demand and keeps the results until something they
 * depend on changes. Setters store only the local pose and call moved(), which raises the local
 * version and tells the world. For an object with a parent, getters go through refreshWorld, which
 * rebuilds the matrix when this pose or the parent's stamp differs. World-space setters first
 * convert through the parent.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gh {

void Transform::moved() {
  ++localVersion_;
  owner_.world().noteMoved(owner_);
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// Refreshes the parent first, since its stamp tells whether its world pose was rebuilt. While the
// parent keeps stamp 7 and the local version stands, the old matrix stays; a parent restamped 9
// forces a rebuild.
void Transform::refreshWorld() const {
  World& world = owner_.world();
  const uint64_t epoch = world.poseEpoch();
  if (checkedEpoch_ == epoch) return;
  const Transform* p = parent();
  if (p) p->refreshWorld();
  checkedEpoch_ = epoch;
  const uint64_t parentStamp = p ? p->stamp_ : 0;
  if (stamp_ && stampedVersion_ == localVersion_ && parentStamp_ == parentStamp) return;
  const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
  localToWorld_ = p ? p->localToWorld_ * local : local;
  stamp_ = world.nextPoseStamp();
  parentStamp_ = parentStamp;
  stampedVersion_ = localVersion_;
  // The cached inverse, position and rotation belonged to the old matrix.
  known_ = 0;
}

Mat4 Transform::localToWorld() const {
  refreshWorld();
  return localToWorld_;
}

const Mat4& Transform::worldToLocal() const {
  refreshWorld();
  if (!(known_ & kInverse)) {
    worldToLocal_ = glm::inverse(localToWorld_);
    known_ |= kInverse;
  }
  return worldToLocal_;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return localPosition_;
  refreshWorld();
  if (!(known_ & kPosition)) {
    position_ = p->transformPoint(localPosition_);
    known_ |= kPosition;
  }
  return position_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  if (!p) return localRotation_;
  refreshWorld();
  if (!(known_ & kRotation)) {
    // Only rotations are multiplied, so scale up the chain does not enter.
    rotation_ = glm::normalize(p->rotation() * localRotation_);
    known_ |= kRotation;
  }
  return rotation_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  moved();
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  moved();
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }

void Transform::lookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;  // already there: keep the current heading
  setRotation(lookRotation(dir, up));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) { rotateBy(eulerToQuat(eulerDegrees), space); }

void Transform::rotate(Vec3 axis, float degrees, Space space) { rotateBy(angleAxis(degrees, axis), space); }

void Transform::rotateBy(Quat delta, Space space) {
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * delta);
  else
    setRotation(delta * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat delta = angleAxis(degrees, axis);
  // Half a turn about the y axis through the origin takes (3,0,0) to (-3,0,0).
  setPosition(point + delta * (position() - point));
  setRotation(delta * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

}  // namespace gh
