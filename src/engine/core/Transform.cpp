#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gh {

void Transform::moved() { owner_.world().noteMoved(owner_); }

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
  const uint64_t epoch = owner_.world().poseEpoch();
  if (localToWorldEpoch_ == epoch) return localToWorld_;
  const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
  const Transform* p = parent();
  localToWorld_ = p ? p->localToWorld() * local : local;
  localToWorldEpoch_ = epoch;
  return localToWorld_;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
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

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;  // already there: keep the current heading
  setRotation(lookRotation(dir, up));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) { rotateBy(eulerToQuat(eulerDegrees), space); }

void Transform::rotate(Vec3 axis, float degrees, Space space) { rotateBy(angleAxis(degrees, axis), space); }

void Transform::rotateBy(Quat delta, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * delta);
  else
    setRotation(delta * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat delta = angleAxis(degrees, axis);
  setPosition(point + delta * (position() - point));
  setRotation(delta * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

}  // namespace gh
