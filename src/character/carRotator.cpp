/*
 * Turns an object by an angle scaled with the frame's delta time, which makes its speed
 * independent of the frame rate.
 */
#include "character/carRotator.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void carRotator::start() { rb = getComponent<RigidBody>(); }

void carRotator::update() {
  // Without a rigid body the component's own transform turns.
  Transform& t = rb ? rb->transform() : transform();
  t.rotate(kUp, float(world().time().deltaTime) * 45 / 1.5f, Space::Self);
}

void carRotator::describe(ComponentRegistry& registry) { registry.add<carRotator>("carRotator"); }

}  // namespace gh
