/*
 * Adds a fixed step at each update and reads no clock, so the visible speed follows the frame
 * rate.
 */
#include "character/WheelRotator.h"

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void WheelRotator::update() { transform().rotate(Vec3(0, 0, 180), Space::Self); }

void WheelRotator::describe(ComponentRegistry& registry) { registry.add<WheelRotator>("WheelRotator"); }

}  // namespace gh
