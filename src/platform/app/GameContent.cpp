/*
 * Offers the mesh catalogue to a world as a service, or leaves the world alone when there is none.
 */
#include "platform/app/GameContent.h"

#include "platform/core/World.h"

namespace gh {

void GameContent::install(World& world) const {
  if (meshes) world.setService<const MeshCatalogue>(meshes);
}

}  // namespace gh
