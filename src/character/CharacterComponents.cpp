#include "character/CharacterComponents.h"

#include "platform/scene/FieldBinding.h"

namespace gh {

void describeCharacterComponents(ComponentRegistry& registry) {}

}  // namespace gh
