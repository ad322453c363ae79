/*
 * Each update swings its object round the target by 25 degrees times the frame's deltaTime, so a
 * frame of 0.02 seconds turns it half a degree.
 */
#include "cameras/RotateCamera.h"

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void RotateCamera::start() {
  if (GameObject* t = target.get()) point = t->transform().position();
}

void RotateCamera::update() {
  if (GameObject* t = target.get())
    transform().rotateAround(t->transform().position(), Vec3(0, 8, 0), 25 * float(world().time().deltaTime));
}

void RotateCamera::describe(ComponentRegistry& registry) {
  registry.add<RotateCamera>("RotateCamera").field("target", &RotateCamera::target);
}

}  // namespace gh
