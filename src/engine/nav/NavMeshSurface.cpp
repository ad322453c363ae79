#include "engine/nav/NavMeshSurface.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace gh {

namespace {

// A collider on or below a rigid body moves with it: it is no ground to bake.
bool onABody(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->getComponent<RigidBody>()) return true;
  return false;
}

void addBox(NavGeometry& g, const BoxCollider& box) {
  const Mat4 m = box.gameObject().transform().localToWorld();
  const Vec3 half = box.size * 0.5f;
  float corners[8][3];
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = box.center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    const Vec4 w = m * Vec4(local, 1);
    corners[i][0] = w.x;
    corners[i][1] = w.y;
    corners[i][2] = w.z;
  }
  // Faces wound so that their normals point out of the box (Recast reads the top as walkable).
  static const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    g.addTriangle(corners[f[0]], corners[f[1]], corners[f[2]]);
    g.addTriangle(corners[f[0]], corners[f[2]], corners[f[3]]);
  }
}

void addMesh(NavGeometry& g, const MeshCollider& mesh) {
  const Mat4 m = mesh.gameObject().transform().localToWorld();
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    float v[3][3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const int i = mesh.triangles[t + size_t(k)];
      if (i < 0 || size_t(i) >= mesh.vertices.size()) {
        valid = false;
        break;
      }
      const Vec4 w = m * Vec4(mesh.vertices[size_t(i)], 1);
      v[k][0] = w.x;
      v[k][1] = w.y;
      v[k][2] = w.z;
    }
    if (valid) g.addTriangle(v[0], v[1], v[2]);
  }
}

}  // namespace

NavGeometry NavMeshSurface::gatherGeometry(bool includeInactive) const {
  NavGeometry g;
  for (Collider* c : gameObject().getComponentsInChildren<Collider>(includeInactive)) {
    if (c->isTrigger || !c->enabled() || onABody(c->gameObject())) continue;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) addBox(g, *box);
    if (auto* mesh = dynamic_cast<MeshCollider*>(c)) addMesh(g, *mesh);
  }
  return g;
}

NavBakeSettings NavMeshSurface::settings() const {
  NavBakeSettings s;
  s.cellSize = cellSize;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentClimb = agentClimb;
  s.maxSlope = maxSlope;
  return s;
}

void NavMeshSurface::checkFields(FieldFaults& faults) const {
  if (!(cellSize >= 0.05f && cellSize <= 4)) faults.fault("cellSize", "must be from 0.05 to 4 m");
  if (!(agentRadius >= 0)) faults.fault("agentRadius", "must not be below 0");
  if (!(agentHeight > 0)) faults.fault("agentHeight", "must be above 0");
  if (!(agentClimb >= 0)) faults.fault("agentClimb", "must not be below 0");
  if (!(maxSlope > 0 && maxSlope < 90)) faults.fault("maxSlope", "must be above 0 and below 90 degrees");
  // The ground is all in place when a scene is checked, though not yet awake: a bake too large
  // is refused with it, counting the ground that starts switched off too.
  if (cellSize >= 0.05f)
    if (std::string fault = navCellsFault(gatherGeometry(true), cellSize); !fault.empty()) faults.fault("cellSize", fault);
}

void NavMeshSurface::onEnable() {
  if (auto* nav = world().service<Navigation>()) nav->bake(*this);
}

void NavMeshSurface::onDisable() {
  if (auto* nav = world().service<Navigation>()) nav->forget(*this);
}

}  // namespace gh
