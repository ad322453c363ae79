/*
 * Sorts static renderers into ground cells, merges each cell's meshes into a full and a far
 * version, bakes the light into their vertex colours and uploads them. The merge runs on the CPU
 * and hands its cells to the update, which also gathers the solids and floors of the full meshes
 * to work out the covered ground. Renderers that cannot be merged pass through in a list of their
 * own.
 */
#include "engine/render/StaticBatches.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/BakedLight.h"
#include "engine/render/MeshRenderer.h"

namespace gh {

namespace {
// Roads, pavements and lawns hide almost nothing while everything standing on them hides part of
// them, so a cell draws them after its upright things and the depth test skips the covered pixels.
bool liesFlat(const MeshData& mesh) { return mesh.bounds.max.y - mesh.bounds.min.y < kFlatHeight; }
}  // namespace

StaticCells mergeStaticMeshes(const std::vector<MeshRenderer*>& renderers, MeshLibrary& library) {
  StaticCells out;
  std::vector<MeshRenderer*> flat;
  auto add = [&](MeshRenderer* r) {
    const Mat4 m = r->transform().localToWorld();
    const Vec3 p(m[3]);
    // Floor, not a cast alone: x = -1 belongs to cell -1, where truncation would put it in cell 0
    // and make that cell twice as wide. The object's origin picks the cell, so its mesh may reach
    // over the edge.
    const std::pair<int, int> cell{int(std::floor(p.x / StaticCells::kCellSize)),
                                   int(std::floor(p.z / StaticCells::kCellSize))};
    StaticCells::Cell& c = out.cells[cell];
    const auto full = library.get(r->mesh), far = library.get(r->mesh, MeshDetail::Far);
    // Recorded before the appends, while the index counts still say where this piece will start.
    c.pieces.push_back({full->bounds.transformed(m), uint32_t(c.full.indices.size()), uint32_t(full->indices.size()),
                        uint32_t(c.far.indices.size()), uint32_t(far->indices.size())});
    c.full.append(*full, m, r->color);
    c.far.append(*far, m, r->color);
  };
  for (MeshRenderer* r : renderers) {
    // Merged vertices have no place for these: the static shader writes alpha 1 and knows no
    // emission.
    if (r->color.w < 1 || r->emissive > 0)
      out.loose.push_back(r);
    else if (liesFlat(*library.get(r->mesh)))
      flat.push_back(r);
    else
      add(r);
  }
  for (MeshRenderer* r : flat) add(r);
  return out;
}

void StaticBatches::update(const std::vector<MeshRenderer*>& renderers, uint64_t version, MeshLibrary& library,
                           const Lighting& light) {
  // The first call builds because light_ is still empty. A changed list goes unnoticed unless
  // version changes with it.
  if (version == version_ && light_ && sameLight(*light_, light)) return;
  version_ = version;
  light_ = light;
  ++builds_;
  StaticCells cells = mergeStaticMeshes(renderers, library);
  batches_.clear();
  solids_.clear();
  std::vector<Bounds> floors;
  bounds_ = {};
  for (auto& [key, cell] : cells.cells) {
    if (cell.full.vertices.empty()) continue;
    // Baking changes the vertex colours, so it has to come before the upload, and for both meshes,
    // or the far one would show unlit.
    bakeLight(cell.full, light);
    bakeLight(cell.far, light);
    auto b = std::make_unique<Batch>();
    b->mesh.upload(cell.full);
    b->far.upload(cell.far);
    b->bounds = cell.full.bounds;
    b->pieces = std::move(cell.pieces);
    bounds_.add(cell.full.bounds);
    solids_.insert(solids_.end(), cell.full.solids.begin(), cell.full.solids.end());
    floors.insert(floors.end(), cell.full.floors.begin(), cell.full.floors.end());
    batches_.push_back(std::move(b));
  }
  // Waits for the loop to end, as it needs the floors and solids of all cells together.
  ground_ = GroundCover(floors, solids_);
  loose_ = std::move(cells.loose);
}

}  // namespace gh
