// A mesh uploaded to the GPU: one vertex array with position, normal and colour.
#pragma once

#include "engine/render/GlResources.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace gh {

class GpuMesh {
 public:
  GpuMesh() = default;
  explicit GpuMesh(const MeshData& data) { upload(data); }
  void upload(const MeshData& data) { fill(data, GL_STATIC_DRAW); }
  // For vertices that change every frame (the dynamic batch).
  void uploadStream(const MeshData& data) { fill(data, GL_STREAM_DRAW); }
  void draw() const;
  // Only the triangles of `count` indices from `first` on.
  void drawRange(uint32_t first, uint32_t count) const;
  bool empty() const { return count_ == 0; }
  size_t triangles() const { return size_t(count_) / 3; }
  const Bounds& bounds() const { return bounds_; }

 private:
  void fill(const MeshData& data, GLenum usage);
  gl::VertexArray vao_;
  gl::Buffer vbo_;
  gl::Buffer ibo_;
  GLsizei count_ = 0;
  Bounds bounds_;
};

}  // namespace gh
