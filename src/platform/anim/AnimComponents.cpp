/*
 * Leaves the registry it is given as it was; the function has an empty body.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/scene/FieldBinding.h"

namespace gh {

void describeAnimComponents(ComponentRegistry& registry) {}

}  // namespace gh
