// The engine's own component classes (physics, navigation, animation, rendering, UI, audio), which a game
// registers along with its own.
#pragma once

namespace gh {
class ComponentRegistry;
void registerEngineComponents(ComponentRegistry& registry);
}  // namespace gh
