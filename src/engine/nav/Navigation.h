// Navigation for the game world: the meshes of the surfaces that are loaded, and the agents that
// walk or drive over them.
//
// One Navigation lives beside the world (as Physics does) and registers itself as a System and as
// the Navigation service. A NavMeshSurface hands it its level's geometry when it wakes; the bake
// runs on a worker thread, so a level's mesh is made while the mission opens and never stalls a
// frame. A bake is kept under a digest of its geometry: loading the same level again takes the
// kept one, and a level whose file was edited gets a new bake by itself. A bake made ahead of time
// and kept with the assets (BakedNavMeshes.h) is taken before any is started. Headless runs wait
// for a bake at the next frame, so that they come out the same every time.
//
// Each fixed step, after physics: agents that wait for a mesh join the one they stand on, agents
// carrying a rigid body are put where physics left them, the crowd moves every agent along its
// path, and the agents move their objects (a body through its velocity, so that collisions,
// triggers and the minimap see it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBake.h"

namespace gh {

class World;
class NavMeshAgent;
class NavMeshSurface;

class Navigation : public System {
 public:
  explicit Navigation(World& world);
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  void setWaitForBakes(bool wait) { waitForBakes_ = wait; }
  // Off: every surface is baked afresh, as the bake tool wants.
  void setUseBakedFiles(bool use) { useBakedFiles_ = use; }
  // Whether every surface's mesh is ready.
  bool ready() const;
  // The mesh under p (within a couple of metres), or nullptr.
  const NavMesh* meshAt(Vec3 p) const;
  // The way between two points over the mesh under `from`; empty when there is none.
  NavPath findPath(Vec3 from, Vec3 to) const;
  // How long the last bake took (0 when it came from the kept bakes) and its polygons.
  double lastBakeMilliseconds() const { return lastBakeMs_; }
  int lastBakePolygons() const { return lastBakePolygons_; }
  // Every bake made or read so far, by the digest of its geometry: what the bake tool writes.
  const std::map<uint64_t, std::shared_ptr<const NavMeshBake>>& bakes() const { return kept_; }

  void beginFrame(World& world) override;
  void fixedStep(World& world, double dt) override;

  // --- Used by the navigation components
  // The surface's geometry is gathered at the next frame or step, once all of its level is awake.
  void bake(NavMeshSurface& surface);
  void forget(NavMeshSurface& surface);
  void add(NavMeshAgent& agent);
  void remove(NavMeshAgent& agent);

 private:
  struct Surface {
    NavMeshSurface* owner = nullptr;
    std::string path;
    uint64_t key = 0;
    bool started = false;
    std::future<NavMeshBake> baking;
    std::shared_ptr<NavMesh> mesh;
  };
  // ROOT/navigation of the scenes' assets, where bakes made ahead of time are kept; empty
  // without a scene manager.
  std::filesystem::path bakedFolder() const;
  void startBakes();
  void collectBakes(bool wait);
  void finish(Surface& s, const NavMeshBake& bake);
  void join(NavMeshAgent& agent);

  World& world_;
  bool waitForBakes_ = false;
  bool useBakedFiles_ = true;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::vector<NavMeshAgent*> agents_;
  std::map<uint64_t, std::shared_ptr<const NavMeshBake>> kept_;
  double lastBakeMs_ = 0;
  int lastBakePolygons_ = 0;
};

}  // namespace gh
