#include "platform/render/RenderComponents.h"

#include "platform/scene/FieldBinding.h"

namespace gh {

void describeRenderComponents(ComponentRegistry& registry) {}

}  // namespace gh
