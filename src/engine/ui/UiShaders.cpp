#include "engine/ui/UiShaders.h"

namespace gh::shaders {

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

// Plain rectangles (the dim behind a panel, a card's middle, a bar) need no texel: on the software
// rasteriser a filtered fetch is most of the cost of a UI pixel.
const char* const kPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kPictureFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uAtlas, vUv) * vColor; }
)";

}  // namespace gh::shaders
