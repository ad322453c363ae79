/*
 * Turns its object towards the target's current position on each late update; it sets no position,
 * so the camera must be placed elsewhere.
 */
#include "cameras/CameraTarget.h"

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void CameraTarget::lateUpdate() {
  if (GameObject* t = m_TargetOffset.get()) transform().lookAt(t->transform().position(), kUp);
}

void CameraTarget::describe(ComponentRegistry& registry) {
  registry.add<CameraTarget>("CameraTarget").field("m_TargetOffset", &CameraTarget::m_TargetOffset);
}

}  // namespace gh
