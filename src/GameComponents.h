// The table of every component class that scene files may use.
#pragma once

namespace gh {
class ComponentRegistry;
void registerGameComponents(ComponentRegistry& registry);
// A registry of every class above, made once, for the tests, tools and benchmarks that build
// worlds of the game.
const ComponentRegistry& gameComponents();
// The scene the game opens with.
inline constexpr const char* kFirstScene = "Splash";
}  // namespace gh
