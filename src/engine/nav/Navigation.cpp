/*
 * Keeps the navigation meshes of a world and steps the agents on them. bake() queues a surface;
 * startBakes() later takes its mesh from an earlier result, a file or a worker thread, and
 * collectBakes() picks up finished workers. Both run at the start of a frame and of a fixed step,
 * and finish() makes the mesh. Each fixed step then joins loose agents to a mesh and steps them
 * with it. Surfaces own the meshes that agents point to, so agents must leave a mesh before its
 * surface is erased.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/nav/BakedNavMeshes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/SceneManager.h"

namespace gh {

namespace {
// How far below or beside an agent its mesh is looked for.
const Vec3 kStandingExtents{2, 4, 2};

enum class BakeSource { Baked, Kept, File };

std::string bakeLine(const std::string& path, const NavMeshBake& bake, BakeSource source) {
  char text[200];
  if (source == BakeSource::Kept)
    std::snprintf(text, sizeof text, "navigation mesh of %s: %d polygons, kept from an earlier bake", path.c_str(),
                  bake.polygons);
  else if (source == BakeSource::File)
    std::snprintf(text, sizeof text, "navigation mesh of %s: %d polygons, baked ahead of time", path.c_str(),
                  bake.polygons);
  else
    std::snprintf(text, sizeof text, "navigation mesh of %s: %d polygons, baked in %.1f ms", path.c_str(), bake.polygons,
                  bake.milliseconds);
  return text;
}
}  // namespace

Navigation::Navigation(World& world) : world_(world) {
  world_.addSystem(*this);
  world_.setService<Navigation>(this);
}

Navigation::~Navigation() {
  world_.removeSystem(*this);
  // The service is withdrawn just when it is still this object, so that another Navigation set
  // since then stays in place.
  if (world_.service<Navigation>() == this) world_.setService<Navigation>(nullptr);
  // Agents and surfaces outlive this when the world goes second; they must not call back.
  for (NavMeshAgent* a : agents_) {
    // With navigation_ null, the agent's onDisable() skips remove(). mesh_ is cleared as well
    // because the meshes go with the surfaces.
    a->navigation_ = nullptr;
    a->mesh_ = nullptr;
  }
}

// True when there are no surfaces at all, so join() tests for that separately. A surface whose
// bake failed has no mesh and keeps this false.
bool Navigation::ready() const {
  return std::all_of(surfaces_.begin(), surfaces_.end(), [](const auto& s) { return s->mesh != nullptr; });
}

// Where meshes overlap, the surface added first wins, not the nearest one. The pointer is good
// until that surface is forgotten.
const NavMesh* Navigation::meshAt(Vec3 p) const {
  for (const auto& s : surfaces_)
    if (s->mesh && s->mesh->nearestPoint(p, kStandingExtents)) return s->mesh.get();
  return nullptr;
}

NavPath Navigation::findPath(Vec3 from, Vec3 to) const {
  // The start alone chooses the mesh, so a path does not cross from one surface's mesh to
  // another's. With no mesh at the start the path is empty.
  const NavMesh* mesh = meshAt(from);
  return mesh ? mesh->findPath(from, to) : NavPath{};
}

// --------------------------------------------------------------------------------------------
// Surfaces and their bakes

void Navigation::bake(NavMeshSurface& surface) {
  // Dropping the old entry first lets a surface be baked again without being listed twice. Its
  // geometry is not read here but in the next startBakes(), through the owner pointer, so the
  // surface must call forget() before it goes.
  forget(surface);
  auto s = std::make_unique<Surface>();
  s->owner = &surface;
  s->path = surface.gameObject().path();
  surfaces_.push_back(std::move(s));
}

void Navigation::forget(NavMeshSurface& surface) {
  auto it = std::find_if(surfaces_.begin(), surfaces_.end(), [&](const auto& s) { return s->owner == &surface; });
  if (it == surfaces_.end()) return;
  NavMesh* mesh = (*it)->mesh.get();
  // The agents hold raw pointers to the mesh, so they leave before the erase destroys it. They
  // stay registered, and the next fixed step tries to join them to another mesh.
  for (NavMeshAgent* a : agents_)
    if (mesh && a->mesh_ == mesh) a->left();
  surfaces_.erase(it);  // a bake still running is waited for here
}

std::filesystem::path Navigation::bakedFolder() const {
  const SceneManager* scenes = world_.service<SceneManager>();
  return scenes ? scenes->assets().root() / "navigation" : std::filesystem::path();
}

void Navigation::startBakes() {
  for (auto& s : surfaces_) {
    if (s->started) continue;
    s->started = true;
    NavGeometry geometry = s->owner->gatherGeometry();
    const NavBakeSettings settings = s->owner->settings();
    // The key must be taken before the geometry is moved into the worker's task below. It also
    // names the result in kept_, so equal ground with equal settings is baked once.
    s->key = bakeKey(geometry, settings);
    if (auto kept = kept_.find(s->key); kept != kept_.end()) {
      world_.console().log(bakeLine(s->path, *kept->second, BakeSource::Kept));
      finish(*s, *kept->second);
      lastBakeMs_ = 0;
      continue;
    }
    // An empty folder stands for no baked files, either because they are switched off or because
    // there is no SceneManager; the surface then goes on to a worker.
    const std::filesystem::path folder = useBakedFiles_ ? bakedFolder() : std::filesystem::path();
    if (auto baked = folder.empty() ? std::nullopt : readBakedNavMesh(folder, s->key)) {
      auto bake = std::make_shared<const NavMeshBake>(std::move(*baked));
      kept_[s->key] = bake;
      world_.console().log(bakeLine(s->path, *bake, BakeSource::File));
      finish(*s, *bake);
      lastBakeMs_ = 0;
      continue;
    }
    // The task owns its geometry and a copy of the settings, so the worker does not touch the
    // surface, which may change or go away meanwhile.
    s->baking = std::async(std::launch::async, [geometry = std::move(geometry), settings] {
      return bakeNavMesh(geometry, settings);
    });
  }
}

void Navigation::collectBakes(bool wait) {
  for (auto& s : surfaces_) {
    if (!s->baking.valid()) continue;
    // Without wait this polls with a zero timeout, so a running bake does not hold up the frame.
    // With wait it falls through to get(), which blocks until the bake is done.
    if (!wait && s->baking.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    auto bake = std::make_shared<const NavMeshBake>(s->baking.get());
    // A failed bake is not kept, so the same ground is tried afresh the next time its surface is
    // baked.
    if (bake->fault.empty()) {
      kept_[s->key] = bake;
      world_.console().log(bakeLine(s->path, *bake, BakeSource::Baked));
    }
    lastBakeMs_ = bake->milliseconds;
    lastBakePolygons_ = bake->polygons;
    finish(*s, *bake);
  }
}

void Navigation::finish(Surface& s, const NavMeshBake& bake) {
  std::string fault = bake.fault;
  // A failed bake and data that cannot be loaded both end with no mesh and share the report below.
  if (fault.empty()) s.mesh = NavMesh::load(bake.data, &fault);
  lastBakePolygons_ = bake.polygons;
  if (!s.mesh) {
    world_.console().log(s.path + ", component NavMeshSurface: no navigation mesh: " + fault);
    world_.traceEvent("navigation", s.path, "no navigation mesh: " + fault);
  }
}

// --------------------------------------------------------------------------------------------
// Agents

void Navigation::add(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void Navigation::remove(NavMeshAgent& agent) {
  // left() must run while the agent still has its mesh and index, to free its place there.
  if (agent.mesh_) agent.left();
  std::erase(agents_, &agent);
}

// An agent joins the mesh it stands on. One that stands on none, once every mesh is ready, is a
// fault of the scene: it is told once, and the agent stays put.
void Navigation::join(NavMeshAgent& agent) {
  const Vec3 at = agent.transform().position();
  for (auto& s : surfaces_) {
    if (!s->mesh) continue;
    const auto ground = s->mesh->nearestPoint(at, kStandingExtents);
    if (!ground) continue;
    // The agent is added at the nearest point on the mesh, not at its own position. A negative
    // index means this mesh did not take it, and the next surface is tried.
    const int index = s->mesh->addAgent(*ground, agent.motion());
    if (index >= 0) return agent.joined(*s->mesh, index);
  }
  // While a mesh is missing, the agent's ground may still be on its way, so nothing is reported
  // yet.
  if (surfaces_.empty() || !ready() || agent.offMeshReported_) return;
  agent.offMeshReported_ = true;
  char where[64];
  std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", at.x, at.y, at.z);
  const std::string what = "object " + agent.gameObject().path() + ", component NavMeshAgent, field position: " + where +
                           " is not on the navigation mesh; the agent stays where it is";
  const Scene* scene = agent.gameObject().scene();
  world_.console().log((scene ? scene->name() + ".scene: " : std::string()) + what);
  world_.traceEvent("navigation", agent.gameObject().path(), what);
}

void Navigation::beginFrame(World&) {
  startBakes();
  collectBakes(waitForBakes_);
}

void Navigation::fixedStep(World&, double dt) {
  startBakes();
  collectBakes(waitForBakes_);
  // A copy: an agent that reports may switch objects, and so agents, on or off.
  const std::vector<NavMeshAgent*> agents = agents_;
  // Each pass ends for all agents before the next begins, so that a mesh steps once, with every
  // agent's position and destination already handed over. mesh_ is tested again in each pass
  // because a report in between may have detached an agent.
  for (NavMeshAgent* a : agents)
    if (!a->mesh_) join(*a);
  for (NavMeshAgent* a : agents)
    if (a->mesh_) a->beforeStep();
  for (auto& s : surfaces_)
    if (s->mesh) s->mesh->step(float(dt));
  for (NavMeshAgent* a : agents)
    if (a->mesh_) a->afterStep(float(dt));
}

}  // namespace gh
