#include "platform/ui/UiComponents.h"

#include "platform/scene/FieldBinding.h"

namespace gh {

void describeUiComponents(ComponentRegistry& registry) {}

}  // namespace gh
