// The animation component classes that scenes may use.
#pragma once

namespace gh {
class ComponentRegistry;
void describeAnimComponents(ComponentRegistry& registry);
}  // namespace gh
