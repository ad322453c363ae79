#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderWorld.h"

namespace gh {

Mat4 Camera::view() const {
  // The world is left-handed (x right, y up, z forward), so the eye space is too: the camera
  // looks down its +z, and front faces wind clockwise on screen.
  const Transform& t = transform();
  return glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
}

Mat4 Camera::projection(float aspect) const {
  const float nearPlane = std::max(nearClipPlane, 0.01f);
  const float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  float vertical = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  // A screen held upright widens the view rather than cutting off what stands across it.
  if (minHorizontalFieldOfView > 0 && aspect > 0) {
    const float across = glm::radians(std::clamp(minHorizontalFieldOfView, 1.0f, 179.0f));
    vertical = std::max(vertical, 2 * std::atan(std::tan(across / 2) / aspect));
  }
  return glm::perspectiveLH_NO(std::min(vertical, glm::radians(179.0f)), aspect, nearPlane, farPlane);
}

void Camera::onEnable() {
  if (RenderWorld* rw = world().service<RenderWorld>()) rw->cameras.add(this);
}

void Camera::onDisable() {
  if (RenderWorld* rw = world().service<RenderWorld>()) rw->cameras.remove(this);
}

}  // namespace gh
