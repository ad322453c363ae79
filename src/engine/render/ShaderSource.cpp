#include "engine/render/ShaderSource.h"

namespace gh {

std::string shaderSource(GlDialect dialect, ShaderStage stage, std::string_view body) {
  std::string out;
  if (dialect == GlDialect::Core33) {
    out = "#version 330 core\n";
  } else {
    out = "#version 300 es\n";
    // Vertex shaders default to highp; fragment shaders have no default float precision in ES.
    if (stage == ShaderStage::Fragment) out += "precision mediump float;\n";
  }
  out += body;
  return out;
}

}  // namespace gh
