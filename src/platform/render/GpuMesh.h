// A mesh uploaded to the GPU: one vertex array with position, normal and colour.
#pragma once

#include "platform/render/GlResources.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace gh {

class GpuMesh {
 public:
  GpuMesh() = default;
  explicit GpuMesh(const MeshData& data) { upload(data); }
  void upload(const MeshData& data);
  // For vertices that change every frame (the dynamic batch).
  void uploadStream(const std::vector<Vertex>& vertices);
  void draw() const;
  bool empty() const { return count_ == 0; }
  size_t triangles() const { return size_t(count_) / 3; }
  const Bounds& bounds() const { return bounds_; }

 private:
  void fill(const std::vector<Vertex>& vertices, GLenum usage);
  gl::VertexArray vao_;
  gl::Buffer vbo_;
  GLsizei count_ = 0;
  Bounds bounds_;
};

}  // namespace gh
