/*
 * Each late update adds the look axes to the yaw and pitch kept in x and y, turns the camera by
 * them, and derives its position from that rotation and the target's position. The position is
 * therefore worked out last. The clamp holds the pitch only; the yaw runs on freely.
 */
#include "cameras/RPGCamera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

// With limits -10 and 70, 365 wraps to 5, while 90 is held at 70.
float RPGCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void RPGCamera::awake() {
  const Vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  if (RigidBody* rb = getComponent<RigidBody>()) rb->setFreezeRotation(true);
}

void RPGCamera::onEnable() { behindTarget_ = true; }

void RPGCamera::lateUpdate() {
  GameObject* followed = target.get();
  Input* input = world().service<Input>();
  if (!followed || !input) return;
  // Not from a player on the on-screen controls (a touch or a click on them came last): a held
  // pointer is hidden and its clicks reach no button, so the stick and RUN would lie dead.
  if (world().time().timeScale > 0 && input->lastDevice() != InputDevice::Touch) input->askForPointerLook();
  // The flag outlasts frames without a target or input, which return above, so the turn waits for
  // the first usable frame. The pitch is kept.
  if (behindTarget_) {
    behindTarget_ = false;
    x = followed->transform().eulerAngles().y;
  }

  x += input->getAxis("Mouse X") * xSpeed * 0.02f;
  y -= input->getAxis("Mouse Y") * ySpeed * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const Quat rotation = eulerToQuat({y, x, 0});
  transform().setRotation(rotation);
  // Only the yaw is handed over, so the driver stays upright when the camera tilts.
  if (input->getAxis("Horizontal") != 0 || input->getAxis("Vertical") != 0)
    followed->transform().setRotation(eulerToQuat({0, x, 0}));

  const Vec3 at = followed->transform().position();
  // With the default fields and no yaw or pitch, the camera stands 0.6 towards +x, 1.2 up and 4
  // behind: distance scales the side offset but not the height.
  Vec3 position = at - rotation * Vec3(targetSide, 0, 1) * distance + Vec3(0, targetHeight, 0);
  const Vec3 lookPoint = at - Vec3(targetSide, -targetHeight, 0);
  Physics* physics = world().service<Physics>();
  // The 0.1 along the normal keeps the camera off the wall's surface.
  if (physics && physics->lineCast(lookPoint, position, &hit) && hit.tag == "Wall") position = hit.point + hit.normal * 0.1f;
  transform().setPosition(position);
}

void RPGCamera::describe(ComponentRegistry& registry) {
  registry.add<RPGCamera>("RPGCamera")
      .field("target", &RPGCamera::target)
      .field("targetHeight", &RPGCamera::targetHeight)
      .field("targetSide", &RPGCamera::targetSide)
      .field("distance", &RPGCamera::distance)
      .field("maxDistance", &RPGCamera::maxDistance)
      .field("minDistance", &RPGCamera::minDistance)
      .field("xSpeed", &RPGCamera::xSpeed)
      .field("ySpeed", &RPGCamera::ySpeed)
      .field("yMinLimit", &RPGCamera::yMinLimit)
      .field("yMaxLimit", &RPGCamera::yMaxLimit)
      .field("zoomRate", &RPGCamera::zoomRate)
      .field("rotationDampening", &RPGCamera::rotationDampening);
}

}  // namespace gh
