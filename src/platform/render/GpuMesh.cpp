/*
 * Holds triangles in one vertex buffer and draws them in a single call. Both kinds of upload go
 * through fill, which makes the GL objects on first use, so a current GL context is needed by
 * then.
 */
#include "platform/render/GpuMesh.h"

#include <cstddef>

namespace gh {

void GpuMesh::upload(const MeshData& data) {
  bounds_ = data.bounds;
  fill(data.vertices, GL_STATIC_DRAW);
}

// Leaves bounds_ alone, so bounds() does not describe streamed vertices.
void GpuMesh::uploadStream(const std::vector<Vertex>& vertices) { fill(vertices, GL_STREAM_DRAW); }

void GpuMesh::fill(const std::vector<Vertex>& vertices, GLenum usage) {
  count_ = GLsizei(vertices.size());
  const bool fresh = !vao_;
  if (!vao_) vao_ = gl::makeVertexArray();
  if (!vbo_) vbo_ = gl::makeBuffer();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
  // The vertex array remembers the attribute layout and its buffer from the first fill. Later
  // fills replace only the contents of that same buffer, so the layout still holds.
  if (!fresh) {
    glBindVertexArray(0);
    return;
  }
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
}

void GpuMesh::draw() const {
  // Also covers a mesh that was never filled and has no vertex array yet.
  if (!count_) return;
  glBindVertexArray(vao_.id());
  glDrawArrays(GL_TRIANGLES, 0, count_);
}

}  // namespace gh
