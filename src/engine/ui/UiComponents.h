// The user-interface component classes that scenes may use.
#pragma once

namespace gh {
class ComponentRegistry;
void describeUiComponents(ComponentRegistry& registry);
}  // namespace gh
