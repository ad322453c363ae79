/*
 * Ties a renderer to its world: its spec is checked against the world's mesh catalogue, and while
 * enabled it stands in the RenderWorld's static or dynamic list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderWorld.h"

namespace gh {

void MeshRenderer::checkFields(FieldFaults& faults) const {
  std::string fault = checkMeshSpec(meshCatalogueOf(world()), mesh);
  if (!fault.empty()) faults.fault("mesh", std::move(fault));
}

void MeshRenderer::awake() { logDataFaults(); }

void MeshRenderer::onEnable() {
  RenderWorld* rw = world().service<RenderWorld>();
  if (!rw) return;
  // Remembered so that onDisable leaves the list joined here, even if isStatic has changed since.
  registeredStatic_ = isStatic;
  (registeredStatic_ ? rw->staticMeshes : rw->dynamicMeshes).add(this);
}

void MeshRenderer::onDisable() {
  RenderWorld* rw = world().service<RenderWorld>();
  if (!rw) return;
  (registeredStatic_ ? rw->staticMeshes : rw->dynamicMeshes).remove(this);
}

}  // namespace gh
