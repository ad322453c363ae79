// Owning handles for OpenGL objects: each deletes its object when it goes, so nothing leaks when a
// renderer is torn down or a mesh is rebuilt. They must die while their context is current.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/render/Gl.h"

namespace gh::gl {

template <void (*Delete)(GLuint)>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint id) : id_(id) {}
  ~Handle() { reset(); }
  Handle(Handle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

void deleteBuffer(GLuint id);
void deleteVertexArray(GLuint id);
void deleteTexture(GLuint id);
void deleteFramebuffer(GLuint id);
void deleteRenderbuffer(GLuint id);
void deleteProgram(GLuint id);

using Buffer = Handle<deleteBuffer>;
using VertexArray = Handle<deleteVertexArray>;
using Texture = Handle<deleteTexture>;
using Framebuffer = Handle<deleteFramebuffer>;
using Renderbuffer = Handle<deleteRenderbuffer>;

Buffer makeBuffer();
VertexArray makeVertexArray();
Texture makeTexture();
Framebuffer makeFramebuffer();
Renderbuffer makeRenderbuffer();

// Blends what is drawn over what is there by its alpha, and keeps the surface opaque where it was:
// a picture read back (a screenshot) shows what the screen shows, not a see-through veil.
void blendOver();

// Fills the buffer bound to target with new contents that this frame's earlier draws may still be
// reading, without waiting for them: the old storage is let go first and the data written into
// fresh storage. Given the same size twice, glBufferData alone writes over the storage in place,
// which on llvmpipe ends the frame's scene and waits until the rasteriser has drawn it.
void streamData(GLenum target, GLsizeiptr size, const void* data);

// A linked shader program with its uniform locations looked up once.
class Program {
 public:
  Program() = default;
  // Compiles and links; on failure the program is empty and error() says why.
  Program(const std::string& vertexSource, const std::string& fragmentSource);

  explicit operator bool() const { return bool(id_); }
  const std::string& error() const { return error_; }
  GLuint id() const { return id_.id(); }
  void use() const { glUseProgram(id_.id()); }
  GLint uniform(std::string_view name);

 private:
  Handle<deleteProgram> id_;
  std::string error_;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace gh::gl
