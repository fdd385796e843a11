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
// rim round the whole silhouette. The vertex shader poses the skeleton in
// 3D (limbs swing with the animation state), projects it onto the quad's
// plane and fits the quad round it, so few pixels are painted.
inline constexpr const char* kFigureVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;  // the quad's corner, -1 or 1 in x and y
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_scale;   // stature in x
layout(location = 9) in vec4 i_color;
layout(location = 11) in vec4 i_anim;   // pose state, seconds in it, phase
uniform mat4 u_view;
uniform mat4 u_proj;
uniform float u_viewportHeight;  // framebuffer pixels
out vec2 v_at;
flat out vec4 v_color;
flat out vec3 v_head;       // centre, radius
flat out vec4 v_body;       // start, start to end, as the limbs
flat out float v_bodyReach;
flat out vec4 v_limbs[4];   // left arm, right arm, left leg, right leg: start, start to end
flat out vec4 v_reach;      // 1 / the squared length of each limb on the quad
flat out vec4 v_radii;      // body, arm, leg; 1 / the world size of a pixel
flat out vec4 v_front;      // each limb: 1 in front of the body, 0 behind
mat3 TurnX(float a) {
  float c = cos(a), s = sin(a);
  return mat3(1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c);
}
// The swing of a limb about its shoulder or hip, in radians, forward < 0.
float Swing(int limb, vec4 anim) {
  int state = int(anim.x + 0.5);
  float t = anim.y;
  float side = (limb == 0 || limb == 2) ? 1.0 : -1.0;
  bool arm = limb < 2;
  if (state == 1) {  // running: arms and legs in opposite beats
    float beat = sin(6.2831853 * (t * 2.6 + anim.z));
    return (arm ? -1.1 : 0.9) * side * beat;
  }
  if (state == 2) return arm ? 0.12 * side * sin(6.2831853 * (t * 0.7 + anim.z)) : 0.0;
  if (state == 3) {  // falling: arms flung up and flailing, legs kicking
    float up = min(t / 0.25, 1.0);
    return arm ? -2.7 * up + 0.35 * sin(t * 17.0 + side) : 0.6 * side * sin(t * 13.0 + anim.z * 6.0);
  }
  return 0.0;
}
mat4 g_toView;
float g_depth;
// A point of the figure (stature 1) on the quad's plane, and its depth.
vec3 OnPlane(vec3 p) {
  vec4 v = g_toView * vec4(p, 1.0);
  return vec3(v.xy * (g_depth / v.z), v.z);
}
void main() {
  float stature = i_scale.x;
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  g_toView = u_view * model * mat4(stature, 0, 0, 0, 0, stature, 0, 0, 0, 0, stature, 0, 0, 0, 0, 1);
  g_depth = (g_toView * vec4(0.0, 0.0, 0.0, 1.0)).z;
  float scale = length(g_toView[1].xyz);  // world units of one stature
  vec3 head = OnPlane(vec3(0.0, 0.30, 0.0));
  vec3 b0 = OnPlane(vec3(0.0, -0.13, 0.0)), b1 = OnPlane(vec3(0.0, 0.05, 0.0));
  vec3 joint[4] = vec3[4](vec3(-0.165, 0.06, 0.0), vec3(0.165, 0.06, 0.0), vec3(-0.065, -0.20, 0.0),
                          vec3(0.065, -0.20, 0.0));
  float rHead = 0.20 * scale, rBody = 0.125 * scale, rArm = 0.045 * scale, rLeg = 0.056 * scale;
  // The quad hugs the parts: each end grown by its part's radius.
  vec2 lo = min(head.xy - rHead, min(b0.xy, b1.xy) - rBody), hi = max(head.xy + rHead, max(b0.xy, b1.xy) + rBody);
  float bodyDepth = 0.5 * (b0.z + b1.z);
  for (int i = 0; i < 4; ++i) {
    float reach = i < 2 ? 0.20 : 0.27;
    float r = i < 2 ? rArm : rLeg;
    vec3 end = joint[i] + TurnX(Swing(i, i_anim)) * vec3(0.0, -reach, 0.0);
    vec3 a = OnPlane(joint[i]), b = OnPlane(end);
    v_limbs[i] = vec4(a.xy, b.xy - a.xy);
    v_reach[i] = 1.0 / max(dot(b.xy - a.xy, b.xy - a.xy), 1e-9);
    v_front[i] = 0.5 * (a.z + b.z) > bodyDepth ? 1.0 : 0.0;
    lo = min(lo, min(a.xy, b.xy) - r);
    hi = max(hi, max(a.xy, b.xy) + r);
  }
  float pixel = -2.0 * g_depth / (u_proj[1][1] * u_viewportHeight);  // world size of a pixel at the figure
  lo -= 1.5 * pixel;
  hi += 1.5 * pixel;
  vec2 corner = vec2(a_position.x < 0.0 ? lo.x : hi.x, a_position.y < 0.0 ? lo.y : hi.y);
  v_at = corner;
  v_color = i_color;
  v_head = vec3(head.xy, rHead);
  v_body = vec4(b0.xy, b1.xy - b0.xy);
  v_bodyReach = 1.0 / max(dot(b1.xy - b0.xy, b1.xy - b0.xy), 1e-9);
  v_radii = vec4(rBody, rArm, rLeg, 1.0 / pixel);
  gl_Position = u_proj * vec4(corner, g_depth, 1.0);
}
)";

inline constexpr const char* kFigureFragment = R"(#version 330 core
in vec2 v_at;
flat in vec4 v_color;
flat in vec3 v_head;
flat in vec4 v_body;
flat in float v_bodyReach;
flat in vec4 v_limbs[4];
flat in vec4 v_reach;
flat in vec4 v_radii;
flat in vec4 v_front;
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
  float cover = clamp(0.5 - d * v_radii.w, 0.0, 1.0);
  g_cover = max(g_cover, cover);
  if (cover > 0.0 && (cover >= 0.5 || cover > g_top)) {
    g_top = cover;
    g_topNormal = off / max(max(len, r), 1e-6);
    g_topColour = colour;
  }
}
void Segment(vec4 seg, float reach, float r, vec3 colour) {
  vec2 pa = v_at - seg.xy;
  float h = clamp(dot(pa, seg.zw) * reach, 0.0, 1.0);
  Part(pa - seg.zw * h, r, colour);
}
void main() {
  g_cover = 0.0;
  g_nearest = 1e9;
  g_top = 0.0;
  g_topNormal = vec2(0.0);
  g_topColour = vec3(0.0);
  vec3 skin = v_color.rgb;
  vec3 legs = skin * 0.68;
  for (int i = 2; i < 4; ++i) if (v_front[i] < 0.5) Segment(v_limbs[i], v_reach[i], v_radii.z, legs);
  for (int i = 0; i < 2; ++i) if (v_front[i] < 0.5) Segment(v_limbs[i], v_reach[i], v_radii.y, skin);
  Segment(v_body, v_bodyReach, v_radii.x, skin * 0.92);
  for (int i = 2; i < 4; ++i) if (v_front[i] > 0.5) Segment(v_limbs[i], v_reach[i], v_radii.z, legs);
  for (int i = 0; i < 2; ++i) if (v_front[i] > 0.5) Segment(v_limbs[i], v_reach[i], v_radii.y, skin);
  Part(v_at - v_head.xy, v_head.z, skin * 1.06);
  // Nearly bare pixels write no depth: the marks of figures behind still show there.
  if (g_cover < 0.3) discard;
  // Shaded as if round, its rim facing sideways, with a soft shine.
  vec3 n = vec3(g_topNormal, sqrt(max(1.0 - dot(g_topNormal, g_topNormal), 0.0)));
  float key = clamp((dot(n, u_lightView) + 0.25) / 1.25, 0.0, 1.0);
  float shine = n.z * n.z;
  shine *= shine * shine;
  vec3 lit = g_topColour * (0.50 + 0.62 * key) + vec3(0.18 * shine * key);
  // A dark rim round the silhouette keeps figures apart from each other and the board.
  float rim = smoothstep(-1.6, -0.2, g_nearest * v_radii.w);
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
  int shape = int(v_shape.x + 0.001);
  float detail = v_shape.x - float(shape);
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
  } else if (shape == 9) {  // soft shade of a box: a rounded rectangle blurred `detail` of its half width
    float soft = max(m * 0.5 * detail, 1e-4);
    float d = RoundBox(p, ext * 0.5 - soft, soft);
    a = 1.0 - smoothstep(-soft, soft * 0.9, d);
  } else if (shape == 10) {  // glow: bright in the middle, a long soft fall
    float r = length((v_uv - 0.5) * 2.0);
    a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (0.35 + 0.65 * a);
  }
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
