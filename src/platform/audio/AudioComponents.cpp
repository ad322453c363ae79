/*
 * Leaves the registry it is given as it was; the function has an empty body.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/scene/FieldBinding.h"

namespace gh {

void describeAudioComponents(ComponentRegistry& registry) {}

}  // namespace gh
