/*
 * Creates GL objects inside owning handles and turns shader source into linked programs. Each
 * delete function is the template argument of one Handle type, so what a make function generates
 * is released by the matching call. A Program compiles both stages, links them and takes ownership
 * of the result only if all of that succeeded, leaving a message otherwise. All of it needs a
 * current GL context.
 */
#include "engine/render/GlResources.h"

#include <vector>

namespace gh::gl {

void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void deleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
void deleteProgram(GLuint id) { glDeleteProgram(id); }

namespace {

template <class H>
H make(void (*gen)(GLsizei, GLuint*)) {
  GLuint id = 0;
  gen(1, &id);
  return H(id);
}

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The extra zero byte keeps this a valid empty string when GL reports a log length of 0.
  std::vector<char> text(size_t(length) + 1, '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// Compiles one stage; 0 and a message on failure.
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log belongs to the shader object, so it has to be read before the delete.
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Buffer makeBuffer() { return make<Buffer>(glGenBuffers); }
VertexArray makeVertexArray() { return make<VertexArray>(glGenVertexArrays); }
Texture makeTexture() { return make<Texture>(glGenTextures); }
Framebuffer makeFramebuffer() { return make<Framebuffer>(glGenFramebuffers); }
Renderbuffer makeRenderbuffer() { return make<Renderbuffer>(glGenRenderbuffers); }

void blendOver() { glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }

void streamData(GLenum target, GLsizeiptr size, const void* data) {
  glBufferData(target, size, nullptr, GL_STREAM_DRAW);
  glBufferSubData(target, 0, size, data);
}

Program::Program(const std::string& vertexSource, const std::string& fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error_);
  if (!vs) return;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error_);
  if (!fs) {
    // Raw shader ids have no handle here, so this early return must free the first stage itself.
    glDeleteShader(vs);
    return;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it along with the program, so neither path
  // below has to clean it up.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error_ = "link: " + infoLog(program, true);
    glDeleteProgram(program);
    return;
  }
  id_ = Handle<deleteProgram>(program);
}

GLint Program::uniform(std::string_view name) {
  auto it = uniforms_.find(std::string(name));
  if (it != uniforms_.end()) return it->second;
  const std::string key(name);
  GLint location = glGetUniformLocation(id_.id(), key.c_str());
  // A name the program does not use is stored as -1 too, so it is asked for only once, and
  // glUniform calls ignore that location.
  uniforms_.emplace(key, location);
  return location;
}

}  // namespace gh::gl
