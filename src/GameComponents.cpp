/*
 * Fills the registries that hold the game's component classes and meshes, and bundles them with
 * its other content. The register functions add to a registry the caller owns, while the accessors
 * keep one filled copy in a function-local static and return a const reference to it.
 * gameContent() goes through those accessors, so its first call builds both registries if nothing
 * has asked for them yet.
 */
#include "GameComponents.h"

#include "ads/AdManager.h"
#include "ads/AdShowcase.h"
#include "ads/Promos.h"
#include "art/ArtComponents.h"
#include "art/ArtMeshes.h"
#include "cameras/CameraComponents.h"
#include "character/CharacterComponents.h"
#include "controls/GameControls.h"
#include "demo/DemoComponents.h"
#include "frontend/FrontendComponents.h"
#include "launch/PlayOptions.h"
#include "levels/LevelMap.h"
#include "levels/LevelMedals.h"
#include "levels/LevelStory.h"
#include "levels/RoadGrid.h"
#include "mission/LevelRoutes.h"
#include "mission/MissionComponents.h"
#include "mission/PlayedLevel.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "progress/BalanceReadout.h"
#include "progress/CLProgress.h"
#include "progress/CountUp.h"
#include "progress/ProgressKeys.h"
#include "replay/Ghost.h"
#include "replay/ReplayControls.h"
#include "sounds/GameSounds.h"
#include "vehicles/CruiseControl.h"
#include "vehicles/VehicleSiren.h"

namespace gh {

void registerGameComponents(ComponentRegistry& registry) {
  // Engine and game classes share one registry, so a world finds both in the same place. A second
  // call on the same registry would describe every class again.
  registerEngineComponents(registry);
  describeArtComponents(registry);
  CLProgress::describe(registry);
  BalanceReadout::describe(registry);
  CountUp::describe(registry);
  describeMissionComponents(registry);
  RoadGrid::describe(registry);
  LevelMedals::describe(registry);
  LevelStory::describe(registry);
  describeCharacterComponents(registry);
  describeCameraComponents(registry);
  VehicleSiren::describe(registry);
  CruiseControl::describe(registry);
  describeFrontendComponents(registry);
  describeDemoComponents(registry);
  AdManager::describe(registry);
  Promos::describe(registry);
  AdShowcase::describe(registry);
  Ghost::describe(registry);
  ReplayControls::describe(registry);
}

const ComponentRegistry& gameComponents() {
  // Built on the first call, by a single thread even if several arrive together. The reference
  // stays valid until static destruction, and being const it takes no later additions.
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    registerGameComponents(r);
    return r;
  }();
  return registry;
}

void registerGameMeshes(MeshCatalogue& catalogue) {
  addPrimitiveMeshes(catalogue);
  addCityMeshes(catalogue);
  addVehicleMeshes(catalogue);
  addMarkerMeshes(catalogue);
  addLevelMeshes(catalogue);
}

const MeshCatalogue& gameMeshes() {
  static const MeshCatalogue catalogue = [] {
    MeshCatalogue c;
    registerGameMeshes(c);
    return c;
  }();
  return catalogue;
}

const GameContent& gameContent() {
  // Holds the addresses of the two statics above, not copies. They finish construction before this
  // one does, and are therefore destroyed after it.
  static const GameContent content{
      &gameComponents(), &gameMeshes(), {{"levels", ".level", mission::expandLevelFile}}, levelsNotPlayed,
      &gameSounds(), &gameControls(), playOptionList(keys::kLevelCount, keys::kVehicleCount)};
  return content;
}

}  // namespace gh
