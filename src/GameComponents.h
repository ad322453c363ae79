// The game's content as the engine's registries hold it: every component class that scene files
// may use, every mesh they may name, and the files they place like prefabs.
#pragma once

#include "engine/app/GameContent.h"

namespace gh {
void registerGameComponents(ComponentRegistry& registry);
// A registry of every class above, made once, for the tests, tools and benchmarks that build
// worlds of the game.
const ComponentRegistry& gameComponents();

// The engine's primitives and the game's city pieces, vehicles and markers.
void registerGameMeshes(MeshCatalogue& catalogue);
const MeshCatalogue& gameMeshes();

// All of it together, the game's controls, its options and level maps included as files that scenes place like prefabs
// (`object Level2 from level02`), and a mission loading only its own level. Made once.
const GameContent& gameContent();

// The scene the game opens with.
inline constexpr const char* kFirstScene = "Splash";
}  // namespace gh
