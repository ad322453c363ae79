// Registers the navigation components with their scene fields.
#pragma once

namespace gh {
class ComponentRegistry;
void describeNavComponents(ComponentRegistry& registry);
}  // namespace gh
