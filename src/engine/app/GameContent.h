// What a game gives the engine to run its scenes: the component classes scene files may use, the
// meshes and sounds they may name, the kinds of file they place like prefabs and the game's named
// input (its axes, buttons and their keys) and the game's own options of the command line. The engine knows none of
// them by itself beyond its own classes and primitives.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/app/OptionParser.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/input/InputMap.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneLoader.h"

namespace gh {

class ComponentRegistry;
class World;

struct GameContent {
  const ComponentRegistry* components = nullptr;
  const MeshCatalogue* meshes = nullptr;  // unset: the engine's primitives alone
  std::vector<PrefabSource> prefabSources;  // besides ROOT/prefabs/NAME.prefab, in this order
  LeftOutParts leftOut;                     // unset: every load builds the whole scene
  const SoundRecipes* sounds = nullptr;      // unset: no sounds
  const InputMap* inputs = nullptr;          // unset: no named input
  std::vector<CommandOption> options;        // the game's own options of the command line

  // The scene and prefab files under root, these prefab sources included.
  SceneAssets assets(std::filesystem::path root) const {
    SceneAssets a(std::move(root));
    for (const PrefabSource& s : prefabSources) a.addPrefabSource(s);
    if (leftOut) a.setLeftOutParts(leftOut);
    return a;
  }
  // The game's input map, or an empty one.
  const InputMap& inputMap() const {
    static const InputMap none;
    return inputs ? *inputs : none;
  }
  // Gives a world what its scenes look up while they run (the meshes, the sounds, the input map).
  void install(World& world) const;
};

}  // namespace gh
