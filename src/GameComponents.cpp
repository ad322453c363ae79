#include "GameComponents.h"

#include "ads/AdManager.h"
#include "ads/AdShowcase.h"
#include "ads/Promos.h"
#include "character/CharacterComponents.h"
#include "demo/DemoComponents.h"
#include "mission/MissionComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/UiComponents.h"
#include "progress/CLProgress.h"

namespace gh {

void registerGameComponents(ComponentRegistry& registry) {
  // The engine's own components.
  describePhysicsComponents(registry);
  describeAnimComponents(registry);
  describeRenderComponents(registry);
  describeUiComponents(registry);
  describeAudioComponents(registry);
  describeAdOverlay(registry);
  // The game's.
  CLProgress::describe(registry);
  describeMissionComponents(registry);
  describeCharacterComponents(registry);
  describeDemoComponents(registry);
  AdManager::describe(registry);
  Promos::describe(registry);
  AdShowcase::describe(registry);
}

const ComponentRegistry& gameComponents() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    registerGameComponents(r);
    return r;
  }();
  return registry;
}

}  // namespace gh
