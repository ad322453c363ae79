// The on-foot character's component classes: the walking driver, its animation, scripted movers.
#pragma once

namespace gh {
class ComponentRegistry;
void describeCharacterComponents(ComponentRegistry& registry);
}  // namespace gh
