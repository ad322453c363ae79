// The table of every component class that scene files may use.
#pragma once

namespace gh {
class ComponentRegistry;
void registerGameComponents(ComponentRegistry& registry);
// The scene the game opens with.
inline constexpr const char* kFirstScene = "City";
}  // namespace gh
