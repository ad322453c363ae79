// The static meshes of a scene merged by ground cells: one vertex buffer per cell, so the city is
// a few dozen draws rather than thousands, and whole cells outside the view are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/GroundCover.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Sun.h"

namespace gh {

class MeshRenderer;

// What one static renderer added to its cell: the box round it and where its triangles are in
// the cell's full and far meshes, so that it can be left out when something hides it.
struct StaticPiece {
  Bounds bounds;
  uint32_t first = 0, count = 0;        // indices in the full mesh
  uint32_t farFirst = 0, farCount = 0;  // and in the far one
};

// The CPU side: which cell each static mesh goes to and the merged vertices. Kept apart from the
// upload so that it can be tested and timed without GL.
struct StaticCells {
  static constexpr float kCellSize = 32;
  struct Cell {
    MeshData full, far;
    std::vector<StaticPiece> pieces;  // in the order they were merged
  };
  std::map<std::pair<int, int>, Cell> cells;
  // Static renderers that cannot be merged (see-through or glowing) and are drawn one by one.
  std::vector<MeshRenderer*> loose;
};

// Static meshes no taller than this count as ground and are merged after the rest of their cell.
constexpr float kFlatHeight = 0.5f;

StaticCells mergeStaticMeshes(const std::vector<MeshRenderer*>& renderers, MeshLibrary& library);

class StaticBatches {
 public:
  // Rebuilds when the set of static renderers or the light changed since the last call; the
  // batches' colours are lit by it (BakedLight).
  void update(const std::vector<MeshRenderer*>& renderers, uint64_t version, MeshLibrary& library,
              const Lighting& light);
  struct Batch {
    GpuMesh mesh;
    GpuMesh far;  // the same cell without its small details
    Bounds bounds;
    std::vector<StaticPiece> pieces;
  };
  const std::vector<std::unique_ptr<Batch>>& batches() const { return batches_; }
  const std::vector<MeshRenderer*>& loose() const { return loose_; }
  // The ground the static world covers, for the minimap.
  const Bounds& bounds() const { return bounds_; }
  // The solid boxes of the static world, which hide what is behind them.
  const std::vector<Bounds>& solids() const { return solids_; }
  // Where the ground is covered by the static world's floors and solids.
  const GroundCover& ground() const { return ground_; }
  uint64_t builds() const { return builds_; }

 private:
  std::vector<std::unique_ptr<Batch>> batches_;
  std::vector<MeshRenderer*> loose_;
  std::vector<Bounds> solids_;
  GroundCover ground_;
  Bounds bounds_;
  uint64_t version_ = ~uint64_t(0);
  std::optional<Lighting> light_;
  uint64_t builds_ = 0;
};

}  // namespace gh
