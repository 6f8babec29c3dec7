/*
 * Holds the GLSL text for both programs and the light limit shared with the C++ side. The vertex
 * sources are complete, while the fragment mains lack a version line and the ApplyFog function;
 * both must be put in front before compiling. Each vertex stage passes on the world position, from
 * which the fragment stage works out fog and, for meshes, light.
 */
#pragma once
// The scene's two programs: lit meshes (Lambert diffuse from up to kMaxLights lights over a
// modest ambient, exponential-squared fog by distance) and unlit coloured triangles (particles,
// lines, trails) with the same fog.
namespace engine::display {

// The light arrays in kMeshFragmentMain spell this number out as 8, so the two must change
// together.
inline constexpr int kMaxLights = 8;

// With density 0.01, a point 100 units away has d = 1 and keeps exp(-1), about 37 percent, of its
// own colour.
inline constexpr const char* kFogFunction = R"(
uniform vec3 u_eye;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform float u_fogDensity;
vec3 ApplyFog(vec3 rgb, vec3 world) {
  if (u_fog == 0) return rgb;
  float d = length(world - u_eye) * u_fogDensity;
  return mix(u_fogColor, rgb, clamp(exp(-d * d), 0.0, 1.0));
}
)";

// sign(0) is 0, so vertices on the middle plane stay put while the halves move. This happens
// before u_model, so the stretch is in mesh units.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform float u_stretch;  // capsules: the two halves pushed apart along the mesh's Y
out vec3 v_world;
out vec3 v_normal;
void main() {
  vec3 p = a_position;
  p.y += sign(p.y) * u_stretch;
  vec4 world = u_model * vec4(p, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  gl_Position = u_viewProjection * world;
}
)";

// Light falls off smoothly to zero at the range: at half of it, x is 0.75 and the reach 0.5625. A
// spot fades in from its edge over the first fifth of the way from the edge cosine to 1.
inline constexpr const char* kMeshFragmentMain = R"(
in vec3 v_world;
in vec3 v_normal;
uniform vec4 u_color;
uniform int u_lit;
uniform vec3 u_ambient;
uniform int u_lightCount;
uniform vec4 u_lightPosition[8];  // w: 0 spot, 1 directional (xyz towards the light), 2 point
uniform vec4 u_lightColor[8];     // colour times intensity; a: range
uniform vec4 u_lightSpot[8];      // where a spot shines; w: cosine of half its angle
out vec4 o_color;
void main() {
  vec3 rgb = u_color.rgb;
  if (u_lit != 0) {
    vec3 n = normalize(v_normal);
    // Lit from the side that is seen, whichever way the mesh winds.
    if (dot(n, u_eye - v_world) < 0.0) n = -n;
    vec3 light = u_ambient;
    for (int i = 0; i < u_lightCount; ++i) {
      vec3 l;
      float reach = 1.0;
      if (u_lightPosition[i].w == 1.0) {
        l = u_lightPosition[i].xyz;
      } else {
        vec3 d = u_lightPosition[i].xyz - v_world;
        float dist = length(d);
        l = d / max(dist, 1e-4);
        float range = max(u_lightColor[i].a, 1e-4);
        float x = clamp(1.0 - dist * dist / (range * range), 0.0, 1.0);
        reach = x * x;
        if (u_lightPosition[i].w == 0.0) {
          float c = dot(-l, u_lightSpot[i].xyz);
          reach *= smoothstep(u_lightSpot[i].w, mix(u_lightSpot[i].w, 1.0, 0.2), c);
        }
      }
      light += u_lightColor[i].rgb * reach * max(dot(n, l), 0.0);
    }
    rgb *= light;
  }
  o_color = vec4(ApplyFog(rgb, v_world), u_color.a);
}
)";

// The batch's positions are in world space already, so there is no model matrix.
inline constexpr const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec4 v_color;
void main() {
  v_world = a_position;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kColorFragmentMain = R"(
in vec3 v_world;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = vec4(ApplyFog(v_color.rgb, v_world), v_color.a); }
)";

}  // namespace engine::display
