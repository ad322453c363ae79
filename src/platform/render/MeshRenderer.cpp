/*
 * Lists a mesh component in the render world while it is enabled, in either the static or the
 * dynamic set, and logs a faulty mesh spec on awake.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/World.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderWorld.h"

namespace gh {

void MeshRenderer::awake() {
  const std::string fault = checkMeshSpec(meshCatalogueOf(world()), mesh);
  if (!fault.empty()) world().console().log("object " + gameObject().path() + ", MeshRenderer, field mesh: " + fault);
}

void MeshRenderer::onEnable() {
  RenderWorld* rw = world().service<RenderWorld>();
  if (!rw) return;
  // Remembered so that onDisable takes the component out of the set it joined, even if isStatic
  // has changed since.
  registeredStatic_ = isStatic;
  (registeredStatic_ ? rw->staticMeshes : rw->dynamicMeshes).add(this);
}

void MeshRenderer::onDisable() {
  RenderWorld* rw = world().service<RenderWorld>();
  if (!rw) return;
  (registeredStatic_ ? rw->staticMeshes : rw->dynamicMeshes).remove(this);
}

}  // namespace gh
