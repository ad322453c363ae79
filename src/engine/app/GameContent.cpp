/*
 * Hands a world the game's mesh, sound and input tables as services, skipping unset ones.
 */
#include "engine/app/GameContent.h"

#include "engine/core/World.h"

namespace gh {

void GameContent::install(World& world) const {
  if (meshes) world.setService<const MeshCatalogue>(meshes);
  if (sounds) world.setService<const SoundRecipes>(sounds);
  if (inputs) world.setService<const InputMap>(inputs);
}

}  // namespace gh
