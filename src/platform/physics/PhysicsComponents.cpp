/*
 * Leaves the registry it is given as it was; the function has an empty body.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/scene/FieldBinding.h"

namespace gh {

void describePhysicsComponents(ComponentRegistry& registry) {}

}  // namespace gh
