// The game's mesh families, one file each, added to the game's mesh catalogue.
#pragma once

#include "engine/render/MeshLibrary.h"

namespace gh {

void addCityMeshes(MeshCatalogue& c);
void addVehicleMeshes(MeshCatalogue& c);
void addMarkerMeshes(MeshCatalogue& c);
void addLevelMeshes(MeshCatalogue& c);

}  // namespace gh
