/*
 * Copies a CPU mesh into GL buffers and draws it as indexed triangles. Static and streamed uploads
 * share one path and differ in how the buffer storage is filled. The draw calls bind only the
 * vertex array and leave it bound, so the caller sets the program and its uniforms.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace gh {

void GpuMesh::fill(const MeshData& data, GLenum usage) {
  bounds_ = data.bounds;
  count_ = GLsizei(data.indices.size());
  const bool fresh = !vao_;
  if (fresh) {
    vao_ = gl::makeVertexArray();
    vbo_ = gl::makeBuffer();
    ibo_ = gl::makeBuffer();
  }
  glBindVertexArray(vao_.id());
  auto fillBuffer = [usage](GLenum target, GLsizeiptr size, const void* bytes) {
    if (usage == GL_STREAM_DRAW)
      gl::streamData(target, size, bytes);
    else
      glBufferData(target, size, bytes, usage);
  };
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  fillBuffer(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data());
  // The element buffer belongs to the vertex array, so it is bound with the array bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.id());
  fillBuffer(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data());
  // The vertex array already holds the attribute layout and both buffer names; a refill replaces
  // the storage behind those names, so nothing needs describing again.
  if (!fresh) {
    glBindVertexArray(0);
    return;
  }
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
}

void GpuMesh::draw() const {
  if (!count_) return;
  glBindVertexArray(vao_.id());
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::drawRange(uint32_t first, uint32_t count) const {
  if (!count) return;
  glBindVertexArray(vao_.id());
  // With an element buffer bound, the pointer is a byte offset: first = 6 starts at byte 24.
  // Callers keep first + count within the uploaded indices.
  glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, reinterpret_cast<void*>(size_t(first) * sizeof(uint32_t)));
}

}  // namespace gh
