// The game's cameras: the chase camera behind the vehicle, the orbit camera of the walking
// driver, the showroom's turntable and a camera kept turned towards an object. The engine's
// Camera is the lens; these move it.
#pragma once

namespace gh {
class ComponentRegistry;
void describeCameraComponents(ComponentRegistry& registry);
}  // namespace gh
