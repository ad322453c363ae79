// The live things the renderer draws, kept up to date by the components themselves: each joins
// when it becomes enabled and active and leaves when it stops. The renderer sets one up as a
// world service; without one (headless) the components are plain data and nothing is drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gh {

class World;
class MeshRenderer;
class Camera;
class Sun;
class MiniMap;
class MinimapMarker;

template <class T>
class LiveSet {
 public:
  void add(T* t) {
    items_.push_back(t);
    ++version_;
  }
  void remove(T* t) {
    std::erase(items_, t);
    ++version_;
  }
  const std::vector<T*>& items() const { return items_; }
  // Changes whenever something joins or leaves, so that what is built from the set can tell.
  uint64_t version() const { return version_; }

 private:
  std::vector<T*> items_;
  uint64_t version_ = 0;
};

class RenderWorld {
 public:
  // Registers as the world's RenderWorld and gathers what is already live.
  explicit RenderWorld(World& world);
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  World& world() const { return world_; }

  LiveSet<MeshRenderer> dynamicMeshes;
  LiveSet<MeshRenderer> staticMeshes;
  LiveSet<Camera> cameras;
  LiveSet<Sun> suns;
  LiveSet<MiniMap> minimaps;
  LiveSet<MinimapMarker> markers;

  // The enabled camera with the highest depth (the last of equals), or nullptr.
  Camera* activeCamera() const;

 private:
  World& world_;
};

}  // namespace gh
