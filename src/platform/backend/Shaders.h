#pragma once
// The GLSL of the renderer (OpenGL 3.3 core).

namespace platform::backend::shaders {

// Meshes: unit meshes stretched to their size (see Geometry.h), lit by a
// sky/ground ambient and one warm key light from above and behind the
// camera, flat shaded since every triangle carries its own normal.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_cap;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec3 u_scale;
uniform float u_capOffset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  vec3 p = a_position * u_scale + vec3(0.0, a_cap * u_capOffset, 0.0);
  vec4 w = u_model * vec4(p, 1.0);
  v_world = w.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv;
  gl_Position = u_viewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform float u_emission;
uniform vec3 u_eye;
uniform vec3 u_lightDir;
uniform int u_outline;
uniform float u_ringPixels;
out vec4 frag;
void main() {
  if (u_outline == 1) {
    // Only a band along the edges of each face, a constant few pixels wide.
    vec2 edge = min(v_uv, 1.0 - v_uv) / max(fwidth(v_uv), vec2(1e-6));
    if (min(edge.x, edge.y) > u_ringPixels) discard;
  }
  vec3 n = normalize(v_normal);
  if (dot(n, u_eye - v_world) < 0.0) n = -n;  // quads and planes show both sides
  float key = max(dot(n, u_lightDir), 0.0);
  vec3 ambient = mix(vec3(0.52, 0.50, 0.50), vec3(0.82, 0.86, 0.93), 0.5 + 0.5 * n.y);
  vec3 lit = u_color.rgb * (ambient * 0.62 + vec3(1.0, 0.97, 0.92) * key * 0.48);
  float e = clamp(u_emission, 0.0, 1.0);
  lit = mix(lit, u_color.rgb, e) + u_color.rgb * max(u_emission - 1.0, 0.0);
  frag = vec4(lit, u_color.a);
}
)";

// Everything flat: UI panels, sprites, text, particles, shade blobs. A
// vertex carries its colour and its look (shape id and the quad's size,
// for the signed-distance shapes).
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_shape;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_shape;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_shape = a_shape;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shape;
uniform sampler2D u_texture;
out vec4 frag;
float RoundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
void main() {
  int shape = int(v_shape.x + 0.5);
  vec2 ext = max(v_shape.yz, vec2(1e-4));
  vec2 p = (v_uv - 0.5) * ext;
  float m = min(ext.x, ext.y);
  float aa = max(length(fwidth(p)), 1e-5);
  vec2 u = p / m + 0.5;  // square unit space, y up, for the sprites
  vec4 c = v_color;
  float a = 1.0;
  if (shape == 1) {  // rounded panel, a touch lighter at the top
    float d = RoundBox(p, ext * 0.5, min(m * 0.3, 22.0));
    a = clamp(0.5 - d / aa, 0.0, 1.0);
    c.rgb *= mix(0.93, 1.04, v_uv.y);
  } else if (shape == 2) {  // disc
    a = clamp(0.5 - (length(p) - m * 0.5) / aa, 0.0, 1.0);
  } else if (shape == 3) {  // soft shade blob
    vec2 q = (v_uv - 0.5) * 2.0;
    a = exp(-dot(q, q) * 3.0) * (1.0 - smoothstep(0.75, 1.0, length(q)));
  } else if (shape == 4) {  // tick
    float d = min(Segment(u, vec2(0.18, 0.52), vec2(0.41, 0.28)), Segment(u, vec2(0.41, 0.28), vec2(0.84, 0.75))) - 0.08;
    a = clamp(0.5 - d * m / aa, 0.0, 1.0);
  } else if (shape == 5) {  // pointing hand, index finger up, with a dark rim
    float d = RoundBox(u - vec2(0.53, 0.33), vec2(0.19, 0.17), 0.09);
    d = min(d, Segment(u, vec2(0.43, 0.45), vec2(0.43, 0.86)) - 0.072);
    d = min(d, Segment(u, vec2(0.34, 0.36), vec2(0.21, 0.50)) - 0.058);
    d = min(d, Segment(u, vec2(0.55, 0.50), vec2(0.66, 0.50)) - 0.062);
    a = clamp(0.5 - d * m / aa, 0.0, 1.0);
    if (d > -0.035) c.rgb *= 0.35;
  } else if (shape == 6) {  // text
    a = texture(u_texture, v_uv).a;
  } else if (shape == 7) {  // ring
    float d = abs(length(p) - m * 0.42) - m * 0.07;
    a = clamp(0.5 - d / aa, 0.0, 1.0);
  } else if (shape == 8) {  // spark streak: bright head, fading tail
    float across = abs(v_uv.y - 0.5) * 2.0;
    a = (1.0 - smoothstep(0.2, 1.0, across)) * smoothstep(0.0, 0.7, v_uv.x);
  }
  frag = vec4(c.rgb, c.a * a);
  if (frag.a <= 0.002) discard;
}
)";

}  // namespace platform::backend::shaders
