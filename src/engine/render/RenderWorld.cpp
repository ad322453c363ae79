/*
 * Fills the live sets from the world's active and persistent scenes, once it has registered itself
 * as a service, and picks the camera to draw with.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Minimap.h"
#include "engine/render/Sun.h"

namespace gh {

namespace {

template <class T>
void gather(const Scene& scene, LiveSet<T>& set) {
  scene.forEachObject([&](GameObject& o) {
    for (T* t : o.getComponents<T>())
      if (t->isActiveAndEnabled()) set.add(t);
  });
}

}  // namespace

RenderWorld::RenderWorld(World& world) : world_(world) {
  world_.setService<RenderWorld>(this);
  for (const Scene* scene : {&world_.activeScene(), &world_.persistentScene()}) {
    scene->forEachObject([&](GameObject& o) {
      // A mesh goes into just one of the two sets, by its isStatic at this moment.
      for (MeshRenderer* m : o.getComponents<MeshRenderer>())
        if (m->isActiveAndEnabled()) (m->isStatic ? staticMeshes : dynamicMeshes).add(m);
    });
    gather(*scene, cameras);
    gather(*scene, suns);
    gather(*scene, minimaps);
    gather(*scene, markers);
  }
}

RenderWorld::~RenderWorld() {
  // Another RenderWorld may have registered since; its registration must survive this one's end.
  if (world_.service<RenderWorld>() == this) world_.setService<RenderWorld>(nullptr);
}

Camera* RenderWorld::activeCamera() const {
  Camera* best = nullptr;
  // With depths 0, 5 and 5, the >= lets the second 5 replace the first.
  for (Camera* c : cameras.items())
    if (!best || c->depth >= best->depth) best = c;
  return best;
}

}  // namespace gh
