#pragma once
// The GLSL of the renderer (OpenGL 3.3 core).

namespace platform::backend::shaders {

// Meshes, drawn instanced: one draw a mesh, each instance carrying its
// placement, size, colour and look. The unit mesh is sized here (see
// Geometry.h): u_kind 1 stretches a capsule, 2 rounds a box's edges by a
// fixed radius. Lit at the vertices (a software GL shades every pixel on
// the CPU; smooth normals and small meshes make that enough) by a sky and
// ground ambient and one warm key light, with an optional shine. Nothing
// here discards, so hidden pixels are never shaded.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_aux;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_scale;   // size scale xyz, capsule cap offset
layout(location = 9) in vec4 i_color;
layout(location = 10) in vec4 i_look;   // emission, gloss, bevel radius, outline
uniform mat4 u_viewProj;
uniform int u_kind;
uniform vec3 u_eye;
uniform vec3 u_lightDir;
out vec3 v_lit;
out vec2 v_uv;
flat out vec2 v_alphaOutline;
void main() {
  vec3 p;
  if (u_kind == 1) {
    p = a_position * i_scale.xyz + vec3(0.0, a_aux.x * i_scale.w, 0.0);
  } else if (u_kind == 2) {
    float r = min(i_look.z, 0.49 * min(i_scale.x, min(i_scale.y, i_scale.z)));
    p = a_position * (0.5 * i_scale.xyz - r) + a_aux.xyz * r;
  } else {
    p = a_position * i_scale.xyz;
  }
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 w = model * vec4(p, 1.0);
  vec3 n = normalize(mat3(model) * a_normal);
  vec3 view = normalize(u_eye - w.xyz);
  if (dot(n, view) < 0.0) n = -n;  // quads and planes show both sides
  // A wrapped key light: the shaded side stays soft, never black.
  float key = clamp((dot(n, u_lightDir) + 0.3) / 1.3, 0.0, 1.0);
  vec3 ambient = mix(vec3(0.60, 0.56, 0.62), vec3(0.88, 0.93, 1.0), 0.5 + 0.5 * n.y);
  vec3 base = i_color.rgb;
  vec3 lit = base * (ambient * 0.62 + vec3(1.0, 0.96, 0.88) * key * 0.52);
  float s = max(dot(n, normalize(u_lightDir + view)), 0.0);
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  lit += vec3(i_look.y * s);
  float e = clamp(i_look.x, 0.0, 1.0);
  v_lit = mix(lit, base, e) + base * max(i_look.x - 1.0, 0.0);
  v_uv = a_uv;
  v_alphaOutline = vec2(i_color.a, i_look.w);
  gl_Position = u_viewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_lit;
in vec2 v_uv;
flat in vec2 v_alphaOutline;
uniform float u_ringPixels;
out vec4 frag;
void main() {
  float alpha = v_alphaOutline.x;
  if (v_alphaOutline.y > 0.5) {
    // Only a band along the edges of each face, a constant few pixels wide
    // (outlines are always blended: the rest is see-through).
    vec2 edge = min(v_uv, 1.0 - v_uv) / max(fwidth(v_uv), vec2(1e-6));
    if (min(edge.x, edge.y) > u_ringPixels) alpha = 0.0;
  }
  frag = vec4(v_lit, alpha);
}
)";

// Figures: each a quad facing the camera, on which the fragment shader
// paints a little person from the parts of its skeleton: legs, a body,
// arms, a big head, each a rounded capsule shaded as if round, with a dark
// rim round the whole silhouette. The skeleton is posed once a figure on
// the CPU (see MeshPass) and projected onto the quad's plane; the vertex
// shader only places the quad's corners round it.
inline constexpr const char* kFigureVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;  // the quad's corner, -1 or 1 in x and y
layout(location = 1) in vec4 i_part0;
layout(location = 2) in vec4 i_part1;
layout(location = 3) in vec4 i_part2;
layout(location = 4) in vec4 i_part3;
layout(location = 5) in vec4 i_part4;
layout(location = 6) in vec4 i_look0;  // .w: 1 / the world size of a pixel
layout(location = 7) in vec4 i_look1;  // .w: the depth of the quad's plane
layout(location = 8) in vec4 i_look2;
layout(location = 9) in vec4 i_look3;
layout(location = 10) in vec4 i_look4;
layout(location = 11) in vec4 i_head;   // centre, radius
layout(location = 12) in vec4 i_color;
layout(location = 13) in vec4 i_box;    // the quad's lowest and highest corner on its plane
uniform mat4 u_proj;
out vec2 v_at;
flat out vec4 v_color;
flat out vec3 v_head;       // centre, radius
// The body and the four limbs in the order they are painted, back to
// front: limbs behind the body, the body, limbs before it.
flat out vec4 v_parts[5];   // start, start to end on the quad
flat out vec3 v_partLook[5];  // 1 / the squared length on the quad, radius, shade of the skin
flat out float v_perPixel;  // 1 / the world size of a pixel
void main() {
  vec2 corner = vec2(a_position.x < 0.0 ? i_box.x : i_box.z, a_position.y < 0.0 ? i_box.y : i_box.w);
  v_at = corner;
  v_color = i_color;
  v_head = i_head.xyz;
  v_parts[0] = i_part0;
  v_parts[1] = i_part1;
  v_parts[2] = i_part2;
  v_parts[3] = i_part3;
  v_parts[4] = i_part4;
  v_partLook[0] = i_look0.xyz;
  v_partLook[1] = i_look1.xyz;
  v_partLook[2] = i_look2.xyz;
  v_partLook[3] = i_look3.xyz;
  v_partLook[4] = i_look4.xyz;
  v_perPixel = i_look0.w;
  gl_Position = u_proj * vec4(corner, i_look1.w, 1.0);
}
)";

inline constexpr const char* kFigureFragment = R"(#version 330 core
in vec2 v_at;
flat in vec4 v_color;
flat in vec3 v_head;
flat in vec4 v_parts[5];
flat in vec3 v_partLook[5];
flat in float v_perPixel;
uniform vec3 u_lightView;  // toward the key light, in view space
out vec4 frag;
// Found over the parts, painted back to front: how much of the pixel any
// part covers, the distance to the silhouette, and the front-most part
// covering it (the one shaded).
float g_cover;
float g_nearest;
float g_top;
vec2 g_topNormal;
vec3 g_topColour;
void Part(vec2 off, float r, vec3 colour) {
  float len = length(off);
  float d = len - r;
  g_nearest = min(g_nearest, d);
  float cover = clamp(0.5 - d * v_perPixel, 0.0, 1.0);
  g_cover = max(g_cover, cover);
  if (cover > 0.0 && (cover >= 0.5 || cover > g_top)) {
    g_top = cover;
    g_topNormal = off / max(max(len, r), 1e-6);
    g_topColour = colour;
  }
}
void Segment(vec4 seg, vec3 look) {
  vec2 pa = v_at - seg.xy;
  float h = clamp(dot(pa, seg.zw) * look.x, 0.0, 1.0);
  Part(pa - seg.zw * h, look.y, v_color.rgb * look.z);
}
void main() {
  g_cover = 0.0;
  g_nearest = 1e9;
  g_top = 0.0;
  g_topNormal = vec2(0.0);
  g_topColour = vec3(0.0);
  for (int i = 0; i < 5; ++i) Segment(v_parts[i], v_partLook[i]);
  Part(v_at - v_head.xy, v_head.z, v_color.rgb * 1.06);
  // Nearly bare pixels write no depth: the marks of figures behind still show there.
  if (g_cover < 0.3) discard;
  // Shaded as if round, its rim facing sideways, with a soft shine.
  vec3 n = vec3(g_topNormal, sqrt(max(1.0 - dot(g_topNormal, g_topNormal), 0.0)));
  float key = clamp((dot(n, u_lightView) + 0.25) / 1.25, 0.0, 1.0);
  float shine = n.z * n.z;
  shine *= shine * shine;
  vec3 lit = g_topColour * (0.50 + 0.62 * key) + vec3(0.18 * shine * key);
  // A dark rim round the silhouette keeps figures apart from each other and the board.
  float rim = smoothstep(-1.6, -0.2, g_nearest * v_perPixel);
  frag = vec4(mix(lit, lit * 0.35, rim * 0.8), g_cover);
}
)";

// Everything flat: the background, UI panels, sprites, text, particles,
// shade blobs. A vertex carries its colour and its look (shape id and the
// quad's size, for the signed-distance shapes).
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

// The fragment shader of the flat pass, after its #version line and a
// `#define LOOKS` mask (bit n for FlatLook n) of the looks it paints. A
// software GL runs every branch of a shader for every pixel, whichever
// look the pixel has, so batches of a few looks (the shade on the floor,
// the marks on heads) are drawn by a shader with only those.
inline constexpr const char* kQuadFragmentBody = R"(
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
  int shape = int(v_shape.x + 0.001);
  float detail = v_shape.x - float(shape);
  vec2 ext = max(v_shape.yz, vec2(1e-4));
  vec2 p = (v_uv - 0.5) * ext;
  float m = min(ext.x, ext.y);
  float aa = max(length(fwidth(p)), 1e-5);
  vec2 u = p / m + 0.5;  // square unit space, y up, for the sprites
  vec4 c = v_color;
  float a = 1.0;
#if (LOOKS & (1 << 1)) != 0
  if (shape == 1) {  // rounded panel, a touch lighter at the top
    float d = RoundBox(p, ext * 0.5, min(m * 0.3, 22.0));
    a = clamp(0.5 - d / aa, 0.0, 1.0);
    c.rgb *= mix(0.93, 1.04, v_uv.y);
  }
#endif
#if (LOOKS & (1 << 2)) != 0
  if (shape == 2) {  // disc
    a = clamp(0.5 - (length(p) - m * 0.5) / aa, 0.0, 1.0);
  }
#endif
#if (LOOKS & (1 << 3)) != 0
  if (shape == 3) {  // soft shade blob
    vec2 q = (v_uv - 0.5) * 2.0;
    a = exp(-dot(q, q) * 3.0) * (1.0 - smoothstep(0.75, 1.0, length(q)));
  }
#endif
#if (LOOKS & (1 << 4)) != 0
  if (shape == 4) {  // tick
    float d = min(Segment(u, vec2(0.18, 0.52), vec2(0.41, 0.28)), Segment(u, vec2(0.41, 0.28), vec2(0.84, 0.75))) - 0.08;
    a = clamp(0.5 - d * m / aa, 0.0, 1.0);
  }
#endif
#if (LOOKS & (1 << 5)) != 0
  if (shape == 5) {  // pointing hand, index finger up, with a dark rim
    float d = RoundBox(u - vec2(0.53, 0.33), vec2(0.19, 0.17), 0.09);
    d = min(d, Segment(u, vec2(0.43, 0.45), vec2(0.43, 0.86)) - 0.072);
    d = min(d, Segment(u, vec2(0.34, 0.36), vec2(0.21, 0.50)) - 0.058);
    d = min(d, Segment(u, vec2(0.55, 0.50), vec2(0.66, 0.50)) - 0.062);
    a = clamp(0.5 - d * m / aa, 0.0, 1.0);
    if (d > -0.035) c.rgb *= 0.35;
  }
#endif
#if (LOOKS & (1 << 6)) != 0
  if (shape == 6) {  // text
    a = texture(u_texture, v_uv).a;
  }
#endif
#if (LOOKS & (1 << 7)) != 0
  if (shape == 7) {  // ring
    float d = abs(length(p) - m * 0.42) - m * 0.07;
    a = clamp(0.5 - d / aa, 0.0, 1.0);
  }
#endif
#if (LOOKS & (1 << 8)) != 0
  if (shape == 8) {  // spark streak: bright head, fading tail
    float across = abs(v_uv.y - 0.5) * 2.0;
    a = (1.0 - smoothstep(0.2, 1.0, across)) * smoothstep(0.0, 0.7, v_uv.x);
  }
#endif
#if (LOOKS & (1 << 9)) != 0
  if (shape == 9) {  // soft shade of a box: a rounded rectangle blurred `detail` of its half width
    float soft = max(m * 0.5 * detail, 1e-4);
    float d = RoundBox(p, ext * 0.5 - soft, soft);
    a = 1.0 - smoothstep(-soft, soft * 0.9, d);
  }
#endif
#if (LOOKS & (1 << 10)) != 0
  if (shape == 10) {  // glow: bright in the middle, a long soft fall
    float r = length((v_uv - 0.5) * 2.0);
    a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (0.35 + 0.65 * a);
  }
#endif
  // Always blended: nothing discards, so that what lies hidden behind the
  // world (the shade under the board's slab) is never shaded.
  frag = vec4(c.rgb, c.a * a);
}
)";

// The background: a vertical gradient at the far plane, drawn after the
// solid meshes so that only what they leave uncovered is painted.
inline constexpr const char* kBackdropVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
uniform vec4 u_top;
uniform vec4 u_bottom;
out vec4 v_color;
void main() {
  v_color = mix(u_bottom, u_top, a_position.y * 0.5 + 0.5);
  gl_Position = vec4(a_position, 1.0, 1.0);
}
)";

inline constexpr const char* kBackdropFragment = R"(#version 330 core
in vec4 v_color;
out vec4 frag;
void main() { frag = v_color; }
)";

}  // namespace platform::backend::shaders
