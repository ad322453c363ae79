// The art's component classes that scenes may use: the poses of jointed figures, props that
// leave with their stop.
#pragma once

namespace gh {
class ComponentRegistry;
void describeArtComponents(ComponentRegistry& registry);
}  // namespace gh
