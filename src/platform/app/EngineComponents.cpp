/*
 * Gathers the engine's describe functions behind one call, handing the same registry to each in a
 * fixed order. A further group of engine components needs its describe call added here to be
 * registered with the rest.
 */
#include "platform/app/EngineComponents.h"

#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/UiComponents.h"

namespace gh {

void registerEngineComponents(ComponentRegistry& registry) {
  describePhysicsComponents(registry);
  describeNavComponents(registry);
  describeAnimComponents(registry);
  describeRenderComponents(registry);
  describeUiComponents(registry);
  describeAudioComponents(registry);
  describeAdOverlay(registry);
}

}  // namespace gh
