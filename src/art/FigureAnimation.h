// Where a figure's pose comes from: the name of the current state of the nearest animation
// controller on the object or above it, or "" when there is none.
#pragma once

#include <string>

namespace gh {
class GameObject;
std::string figureAnimationState(const GameObject& object);
}  // namespace gh
