/*
 * Keeps minimaps and markers in the RenderWorld's lists from enable to disable; in a world without
 * that service, both steps do nothing.
 */
#include "engine/render/Minimap.h"

#include "engine/core/World.h"
#include "engine/render/RenderWorld.h"

namespace gh {

void MiniMap::onEnable() {
  if (RenderWorld* rw = world().service<RenderWorld>()) rw->minimaps.add(this);
}

void MiniMap::onDisable() {
  if (RenderWorld* rw = world().service<RenderWorld>()) rw->minimaps.remove(this);
}

void MinimapMarker::onEnable() {
  if (RenderWorld* rw = world().service<RenderWorld>()) rw->markers.add(this);
}

void MinimapMarker::onDisable() {
  if (RenderWorld* rw = world().service<RenderWorld>()) rw->markers.remove(this);
}

}  // namespace gh
