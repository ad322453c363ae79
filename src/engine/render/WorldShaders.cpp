/*
 * GLSL bodies without a version line, which shaderSource puts in front. Both vertex shaders do
 * their colouring and fog per vertex and hand on vColor, the one input of the fragment shader, so
 * either can be paired with it.
 */
#include "engine/render/WorldShaders.h"

namespace gh::shaders {

// Ambient goes by the normal's height: up gets the sky's, down the ground's, sideways half of
// each. Emissive 1 skips the light but not the fog. With fog from 80 to 420, a vertex 250 away is
// (250 - 80) / 340 = half fogged.
const char* const kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform float uEmissive;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, 1 / (end - start)
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  float diffuse = max(dot(n, uToSun), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec4 base = aColor * uTint;
  vec3 lit = mix(base.rgb * (ambient + uSunColor * diffuse), base.rgb, uEmissive);
  float fog = clamp((distance(world.xyz, uEye) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  vColor = vec4(mix(lit, uFogColor, fog), base.a);
  gl_Position = uViewProj * world;
}
)";

// Colour stays at location 2, as in kWorldVertex, so one vertex layout serves both.
const char* const kStaticVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, 1 / (end - start)
out vec4 vColor;
void main() {
  float fog = clamp((distance(aPosition, uEye) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  vColor = vec4(mix(aColor.rgb, uFogColor, fog), 1.0);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kWorldFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace gh::shaders
