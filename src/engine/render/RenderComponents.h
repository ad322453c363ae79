// The rendering component classes that scenes may use: meshes, cameras, lights, minimap markers.
#pragma once

namespace gh {
class ComponentRegistry;
void describeRenderComponents(ComponentRegistry& registry);
}  // namespace gh
