// Many small moving meshes in one draw: the limbs of every person and dog, wheels, bodies. Their
// vertices are moved on the CPU each frame and streamed to the GPU together, because on the
// software rasteriser a draw call costs more than transforming a few hundred vertices.
#pragma once

#include "engine/render/GpuMesh.h"

namespace gh {

class DynamicBatch {
 public:
  // Meshes larger than this are drawn on their own.
  static constexpr size_t kMaxVertices = 2400;

  // Keeps the buffers' capacity: next frame's batch is about as large.
  void clear() {
    data_.vertices.clear();
    data_.indices.clear();
    data_.bounds = {};
  }
  void add(const MeshData& mesh, const Mat4& model, Vec4 tint) { data_.append(mesh, model, tint); }
  // Uploads what was added, to be drawn in one go.
  const GpuMesh& upload() {
    mesh_.uploadStream(data_);
    return mesh_;
  }
  size_t triangles() const { return data_.triangles(); }
  bool empty() const { return data_.vertices.empty(); }

 private:
  MeshData data_;
  GpuMesh mesh_;
};

}  // namespace gh
