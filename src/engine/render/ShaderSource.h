// Shader sources are written once in the common subset of GLSL 3.30 core and GLSL ES 3.00, and
// get the dialect's header when compiled: desktop now, phones later, the same text.
#pragma once

#include <string>
#include <string_view>

namespace gh {

enum class GlDialect { Core33, Es30 };
enum class ShaderStage { Vertex, Fragment };

std::string shaderSource(GlDialect dialect, ShaderStage stage, std::string_view body);

}  // namespace gh
