// The physics component classes that scenes may use.
#pragma once

namespace gh {
class ComponentRegistry;
void describePhysicsComponents(ComponentRegistry& registry);
}  // namespace gh
