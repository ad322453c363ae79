/*
 * Registers the two minimap components by name and binds their public members as named fields; the
 * quoted names are separate from the C++ identifiers they match.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Minimap.h"
#include "platform/scene/FieldBinding.h"

namespace gh {

void describeRenderComponents(ComponentRegistry& registry) {
  registry.add<MiniMap>("MiniMap").field("target", &MiniMap::target).field("viewSize", &MiniMap::viewSize);
  registry.add<MinimapMarker>("MinimapMarker")
      .field("color", &MinimapMarker::color)
      .field("icon", &MinimapMarker::icon)
      .field("shownActive", &MinimapMarker::shownActive);
}

}  // namespace gh
