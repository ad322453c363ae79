/*
 * Ties the names of rendering components and their settings to the C++ classes and members behind
 * them. One function makes all the registrations, in whatever registry it is handed. MeshRenderer
 * and MinimapMarker also pass a check, which can look at the fields' values and report a fault
 * against one of them.
 */
#include "engine/render/RenderComponents.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/FlashingLight.h"
#include "engine/render/Pulse.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Minimap.h"
#include "engine/render/Sun.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void describeRenderComponents(ComponentRegistry& registry) {
  // The name is "static" but the member isStatic, as static is a C++ keyword. RenderWorld puts the
  // mesh in its static or dynamic set by this value.
  registry.add<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("color", &MeshRenderer::color)
      .field("emissive", &MeshRenderer::emissive)
      .field("static", &MeshRenderer::isStatic)
      .field("castShadow", &MeshRenderer::castShadow)
      .check(&MeshRenderer::checkFields);
  registry.add<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth);
  // When several suns are live, Renderer::lighting uses the last in the set; their values are not
  // blended.
  registry.add<Sun>("Sun")
      .field("color", &Sun::color)
      .field("intensity", &Sun::intensity)
      .field("ambientSky", &Sun::ambientSky)
      .field("ambientGround", &Sun::ambientGround)
      .field("skyTop", &Sun::skyTop)
      .field("skyHorizon", &Sun::skyHorizon)
      .field("fogColor", &Sun::fogColor)
      .field("fogStart", &Sun::fogStart)
      .field("fogEnd", &Sun::fogEnd);
  registry.add<MiniMap>("MiniMap")
      .field("target", &MiniMap::target)
      .field("viewSize", &MiniMap::viewSize)
      .field("size", &MiniMap::size)
      .field("margin", &MiniMap::margin)
      .field("corner", &MiniMap::corner)
      .field("rotateWithTarget", &MiniMap::rotateWithTarget);
  registry.add<MinimapMarker>("MinimapMarker")
      .field("color", &MinimapMarker::color)
      .field("icon", &MinimapMarker::icon)
      .field("size", &MinimapMarker::size)
      .field("shownActive", &MinimapMarker::shownActive)
      .field("atScreenEdge", &MinimapMarker::atScreenEdge)
      .check([](const MinimapMarker& m, FieldFaults& faults) {
        // The check goes by kIcons, but the message below spells the names out by hand: a new icon
        // has to be added to both.
        const auto& icons = MinimapMarker::kIcons;
        if (std::find(std::begin(icons), std::end(icons), m.icon) == std::end(icons))
          faults.fault("icon", "'" + m.icon + "' is not dot, vehicle, gate, destination or star");
      });
  // With period 1.2, a beat is at its low at 0 s, its high at 0.6 s and low again at 1.2 s. A
  // period of 0 or less holds it at the high.
  registry.add<Pulse>("Pulse")
      .field("period", &Pulse::period)
      .field("swell", &Pulse::swell)
      .field("glowLow", &Pulse::glowLow)
      .field("glowHigh", &Pulse::glowHigh);
  registry.add<FlashingLight>("FlashingLight")
      .field("onColor", &FlashingLight::onColor)
      .field("offColor", &FlashingLight::offColor)
      .field("period", &FlashingLight::period)
      .field("phase", &FlashingLight::phase);
}

}  // namespace gh
