/*
 * Fills the caller's component registry by passing it to each engine subsystem's describe function
 * in turn, the advertising overlay included. Nothing is stored here; the result is whatever those
 * calls add.
 */
#include "engine/app/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/UiComponents.h"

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
