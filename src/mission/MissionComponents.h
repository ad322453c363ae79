// The mission's component classes that scenes may use.
#pragma once

namespace gh {
class ComponentRegistry;
void describeMissionComponents(ComponentRegistry& registry);
}  // namespace gh
