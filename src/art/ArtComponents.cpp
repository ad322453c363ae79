/*
 * Registers the art components by name with the fields that data may set; Footsteps describes
 * itself, and FigurePose also hands over checkFields to validate its values.
 */
#include "art/ArtComponents.h"

#include "art/FigurePose.h"
#include "art/Footsteps.h"
#include "art/LeavesWith.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void describeArtComponents(ComponentRegistry& registry) {
  Footsteps::describe(registry);
  registry.add<FigurePose>("FigurePose")
      .field("kind", &FigurePose::kind)
      .field("state", &FigurePose::state)
      .field("cycleSpeed", &FigurePose::cycleSpeed)
      .check(&FigurePose::checkFields);
  registry.add<LeavesWith>("LeavesWith").field("stop", &LeavesWith::stop);
}

}  // namespace gh
