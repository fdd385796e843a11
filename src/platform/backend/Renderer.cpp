#include "platform/backend/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/Geometry.h"
#include "platform/backend/Particles.h"
#include "platform/backend/Poses.h"
#include "platform/backend/Shaders.h"
#include "platform/backend/TextCache.h"

namespace platform::backend {

namespace {

// Looks of the flat pass, as the quad fragment shader numbers them.
enum Look : int {
  kSolid = 0,
  kPanel = 1,
  kDisc = 2,
  kBlob = 3,
  kTick = 4,
  kHand = 5,
  kText = 6,
  kRing = 7,
  kStreak = 8
};

constexpr int kShapeCount = 7;
constexpr Vec4 kBarColor{0.10f, 0.11f, 0.13f, 1.0f};
constexpr Vec4 kNoCameraColor{0.93f, 0.95f, 0.97f, 1.0f};
// DejaVu Sans capitals stand 0.73 of the font's pixel size.
constexpr float kCapHeight = 0.73f;

struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
  Vec3 shape;  // look id, quad width, quad height
};

GLuint Compile(GLenum type, const char* source, std::string& log) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, std::string& log) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, log);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    log = buf;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

Look LookOfSprite(const std::string& sprite) {
  if (sprite == "hand") return kHand;
  if (sprite == "tick") return kTick;
  if (sprite == "circle" || sprite == "dot") return kDisc;
  if (sprite == "ring") return kRing;
  if (sprite == "rect" || sprite == "square" || sprite == "fill") return kSolid;
  return kPanel;
}

float Fract(float x) { return x - std::floor(x); }

}  // namespace

struct Renderer::Impl {
  GLuint meshProgram = 0, quadProgram = 0;
  struct {
    GLint model, normalMatrix, viewProj, scale, capOffset, color, emission, eye, lightDir, outline, ringPixels;
  } mu{};
  GLint quadMvp = -1, quadTexture = -1;
  struct MeshBuffer {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  std::array<MeshBuffer, kShapeCount> meshes{};
  GLuint quadVao = 0, quadVbo = 0;
  std::size_t quadCapacity = 0;
  GLuint white = 0;

  TextCache text;

  // Per-frame lists, kept to reuse their storage.
  struct MeshItem {
    const MeshRenderer* renderer;
    Mat4 model;
    float depth;
  };
  std::vector<MeshItem> opaque, transparent;
  std::vector<QuadVertex> batch;
  GLuint batchTexture = 0;
  Mat4 batchMvp{1.0f};
  std::vector<Particle> particles;
  std::vector<const Graphic*> graphics;
  float pixelScale = 1.0f;  // framebuffer pixels per virtual pixel

  ~Impl() {
    for (auto& m : meshes) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &quadVbo);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteTextures(1, &white);
    glDeleteProgram(meshProgram);
    glDeleteProgram(quadProgram);
  }

  bool Init(std::ostream& err, std::ostream& warnings) {
    std::string log;
    meshProgram = Link(shaders::kMeshVertex, shaders::kMeshFragment, log);
    if (!meshProgram) {
      err << "fenceline: the mesh shader does not build: " << log << "\n";
      return false;
    }
    quadProgram = Link(shaders::kQuadVertex, shaders::kQuadFragment, log);
    if (!quadProgram) {
      err << "fenceline: the flat shader does not build: " << log << "\n";
      return false;
    }
    auto loc = [this](const char* n) { return glGetUniformLocation(meshProgram, n); };
    mu = {loc("u_model"),     loc("u_normalMatrix"), loc("u_viewProj"),  loc("u_scale"),
          loc("u_capOffset"), loc("u_color"),        loc("u_emission"),  loc("u_eye"),
          loc("u_lightDir"),  loc("u_outline"),      loc("u_ringPixels")};
    quadMvp = glGetUniformLocation(quadProgram, "u_mvp");
    quadTexture = glGetUniformLocation(quadProgram, "u_texture");

    for (int s = 0; s < kShapeCount; ++s) {
      const std::vector<MeshVertex> v = BuildMesh(static_cast<MeshShape>(s));
      MeshBuffer& m = meshes[static_cast<std::size_t>(s)];
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
      const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, cap)));
      m.count = static_cast<GLsizei>(v.size());
    }

    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, shape)));
    glBindVertexArray(0);

    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    batchTexture = white;

    text.Init(warnings);
    batch.reserve(6 * 4096);
    return true;
  }

  // ---- The flat batch ----

  void Flush() {
    if (batch.empty()) return;
    glUseProgram(quadProgram);
    glUniformMatrix4fv(quadMvp, 1, GL_FALSE, glm::value_ptr(batchMvp));
    glUniform1i(quadTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    const std::size_t bytes = batch.size() * sizeof(QuadVertex);
    if (bytes > quadCapacity) {
      quadCapacity = std::max(bytes, quadCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    batch.clear();
  }
  void BeginFlat(const Mat4& mvp) {
    Flush();
    batchMvp = mvp;
  }
  void UseTexture(GLuint texture) {
    if (texture == batchTexture) return;
    Flush();
    batchTexture = texture;
  }
  // A quad from its four corners: bottom-left, bottom-right, top-right, top-left.
  void Quad(const Vec3 (&c)[4], Vec4 color, Look look, Vec2 extent, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
    const Vec3 shape{static_cast<float>(look), extent.x, extent.y};
    const QuadVertex bl{c[0], uv0, color, shape}, br{c[1], {uv1.x, uv0.y}, color, shape};
    const QuadVertex tr{c[2], uv1, color, shape}, tl{c[3], {uv0.x, uv1.y}, color, shape};
    batch.insert(batch.end(), {bl, br, tr, bl, tr, tl});
  }
  // A quad centred on `centre`, spanned by `right` and `up` (half extents included).
  void Quad(Vec3 centre, Vec3 right, Vec3 up, Vec4 color, Look look, Vec2 extent) {
    const Vec3 c[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
    Quad(c, color, look, extent);
  }

  // Screen text with its box's bottom-left at `corner` (virtual pixels).
  Vec2 TextSize(const TextTexture& t) const { return {t.width / pixelScale, t.height / pixelScale}; }
  void DrawText(const TextTexture& t, Vec2 corner, Vec4 color) {
    UseTexture(t.texture);
    const Vec2 s = TextSize(t);
    const Vec3 c[4] = {{corner.x, corner.y, 0},
                       {corner.x + s.x, corner.y, 0},
                       {corner.x + s.x, corner.y + s.y, 0},
                       {corner.x, corner.y + s.y, 0}};
    Quad(c, color, kText, s, {0, 1}, {1, 0});  // the texture's first row is the text's top
    UseTexture(white);
  }

  // ---- The world ----

  // The pose of the figure a mesh belongs to, applied about the figure.
  Mat4 PosedModel(const Object& object, const Mat4& model) const {
    for (const Object* o = &object; o; o = o->parent()) {
      const Animator* a = o->GetComponent<Animator>();
      if (!a || !a->isActiveAndEnabled()) continue;
      const float phase = Fract(static_cast<float>(o->id().index) * 0.618034f);
      const Mat4 pose = PoseFor(a->state(), a->stateAge(), phase);
      if (pose == Mat4(1.0f)) return model;
      const Mat4 at = o->worldMatrix();
      return at * pose * glm::inverse(at) * model;
    }
    return model;
  }

  void DrawMesh(const MeshItem& item, float ringPixels) {
    const MeshRenderer& r = *item.renderer;
    const ShapeScale s = ScaleFor(r.shape, r.size);
    const glm::mat3 linear = glm::mat3(item.model) * glm::mat3(glm::scale(Mat4(1.0f), s.scale));
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // flattened to nothing
    const glm::mat3 normal = glm::transpose(glm::inverse(linear));
    glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform3fv(mu.scale, 1, glm::value_ptr(s.scale));
    glUniform1f(mu.capOffset, s.capOffset);
    glUniform4fv(mu.color, 1, glm::value_ptr(r.material.color));
    glUniform1f(mu.emission, r.material.emission);
    // Outlines of round shapes would show their facets: those are drawn faint instead.
    const bool flatOutline =
        r.material.outline && (r.shape == MeshShape::Quad || r.shape == MeshShape::Plane || r.shape == MeshShape::Box);
    glUniform1i(mu.outline, flatOutline ? 1 : 0);
    glUniform1f(mu.ringPixels, ringPixels);
    if (r.material.outline && !flatOutline) {
      const Vec4 faint{r.material.color.r, r.material.color.g, r.material.color.b, r.material.color.a * 0.45f};
      glUniform4fv(mu.color, 1, glm::value_ptr(faint));
    }
    const MeshBuffer& m = meshes[static_cast<std::size_t>(r.shape)];
    glBindVertexArray(m.vao);
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  }

  void DrawWorld(const Scene& scene, const Camera& camera) {
    const Object& camObject = camera.object();
    const Mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vec3 eye = camObject.position();
    const Quat camRot = camObject.rotation();
    const Vec3 camRight = camRot * kRight, camUp = camRot * kUp, camForward = camRot * kForward;

    opaque.clear();
    transparent.clear();
    BeginFlat(viewProj);
    scene.ForEachActive<MeshRenderer>([&](const MeshRenderer& r) {
      const Object& o = r.object();
      const Mat4 base = glm::translate(o.worldMatrix(), r.offset);
      const Mat4 model = PosedModel(o, base);
      const Vec3 centre = Vec3(model[3]);
      const float depth = glm::dot(centre - eye, camForward);
      const bool clear = r.material.color.a < 0.999f || r.material.outline;
      (clear ? transparent : opaque).push_back({&r, model, depth});
      // A soft blob of shade under round bodies, where they stand.
      const bool round = r.shape == MeshShape::Capsule || r.shape == MeshShape::Sphere ||
                         r.shape == MeshShape::Cylinder || r.shape == MeshShape::Cone;
      if (r.castShadow && round && r.material.color.a > 0.05f) {
        const Vec3 scale = o.lossyScale();
        const Vec3 at = Vec3(base[3]);
        const float bottom = at.y - ShapeHalfHeight(r.shape, r.size) * std::abs(scale.y);
        const float radius = r.size.x * std::max(std::abs(scale.x), std::abs(scale.z)) * 1.7f;
        const Vec3 c{at.x, bottom + 0.012f, at.z};
        Quad(c, Vec3(radius, 0, 0), Vec3(0, 0, radius), Vec4(0.05f, 0.06f, 0.12f, 0.34f * r.material.color.a), kBlob,
             Vec2(radius * 2.0f));
      }
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(meshProgram);
    glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(mu.eye, 1, glm::value_ptr(eye));
    // The key light comes from above, a little behind the viewer's up direction.
    const Vec3 light = glm::normalize(Vec3(0.0f, 1.0f, 0.0f) * 1.0f + camUp * 0.55f - camRight * 0.3f);
    glUniform3fv(mu.lightDir, 1, glm::value_ptr(light));
    const float ring = 2.5f * pixelScale;
    for (const MeshItem& item : opaque) DrawMesh(item, ring);

    // Shade blobs lie on whatever they stand on, after the solid meshes.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    Flush();
    glDisable(GL_POLYGON_OFFSET_FILL);

    std::sort(transparent.begin(), transparent.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
    glUseProgram(meshProgram);
    for (const MeshItem& item : transparent) DrawMesh(item, ring);

    // Particles in the world, facing the camera.
    BeginFlat(viewProj);
    scene.ForEachActive<ParticleEffect>([&](const ParticleEffect& e) {
      if (e.screenSpace || !e.isPlaying()) return;
      particles.clear();
      EvaluateParticles(SettingsOf(e), e.age(), particles);
      const Vec3 origin = e.object().position();
      for (const Particle& p : particles) AddParticle(origin + p.position, p, camRight, camUp, camForward);
    });
    Flush();
    glDisable(GL_DEPTH_TEST);
  }

  void AddParticle(Vec3 at, const Particle& p, Vec3 right, Vec3 up, Vec3 forward) {
    switch (p.look) {
      case ParticleLook::Flake: {
        // A tumbling paper square: turned in the view plane, squashed as it flips.
        const float c = std::cos(p.spin), s = std::sin(p.spin);
        const float flip = 0.35f + 0.65f * std::abs(std::cos(p.spin * 0.7f));
        const Vec3 r = (right * c + up * s) * (p.size * 0.5f);
        const Vec3 u = (up * c - right * s) * (p.size * 0.5f * flip);
        Quad(at, r, u, p.color, kSolid, Vec2(p.size));
        break;
      }
      case ParticleLook::Dot:
        Quad(at, right * (p.size * 0.5f), up * (p.size * 0.5f), p.color, kDisc, Vec2(p.size));
        break;
      case ParticleLook::Streak: {
        Vec3 along = p.direction - glm::dot(p.direction, forward) * forward;
        if (glm::length(along) < 1e-4f) along = up;
        along = glm::normalize(along);
        const Vec3 side = glm::normalize(glm::cross(forward, along));
        const float width = std::max(p.size * 0.25f, 0.045f);
        // Head at the particle, tail behind it.
        Quad(at - along * (p.size * 0.5f), along * (p.size * 0.5f), side * (width * 0.5f), p.color, kStreak,
             Vec2(p.size, width));
        break;
      }
    }
  }

  void DrawLabels(const Scene& scene, const Camera& camera, Vec2 screen) {
    const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    scene.ForEachActive<WorldLabel>([&](const WorldLabel& label) {
      if (label.text.empty() || label.color.a <= 0.002f) return;
      const Vec3 s = camera.WorldToScreenPoint(label.object().position());
      if (s.z <= camera.nearClip) return;
      const float capPixels = label.height / (2.0f * s.z * t) * screen.y;
      const int raster = static_cast<int>(std::lround(capPixels / kCapHeight * pixelScale));
      if (raster < 3) return;
      const TextTexture* tex = text.Get(label.text, raster, true, Text::Align::Center);
      if (!tex) return;
      const Vec2 size = TextSize(*tex);
      DrawText(*tex, Vec2(s.x, s.y) - size * 0.5f, label.color);
    });
  }

  // ---- The UI layer ----

  void DrawGraphic(const Graphic& g) {
    const float alpha = g.visibleAlpha();
    if (alpha <= 0.002f) return;
    const Object& o = g.object();
    const Vec3 at = o.position();
    const Vec3 scale = o.lossyScale();
    const Vec2 size{g.size.x * std::abs(scale.x), g.size.y * std::abs(scale.y)};
    Vec4 color{Vec3(g.color), alpha};
    if (const auto* t = dynamic_cast<const Text*>(&g)) {
      const int raster = static_cast<int>(std::lround(t->fontSize * std::abs(scale.y) * pixelScale));
      const int wrap = t->wrap ? static_cast<int>(std::lround(size.x * pixelScale)) : 0;
      const TextTexture* tex = text.Get(t->text, raster, t->bold, t->align, wrap);
      if (!tex) return;
      const Vec2 ts = TextSize(*tex);
      float x = at.x - ts.x * 0.5f;
      if (t->align == Text::Align::Left) x = at.x - size.x * 0.5f;
      if (t->align == Text::Align::Right) x = at.x + size.x * 0.5f - ts.x;
      DrawText(*tex, {x, at.y - ts.y * 0.5f}, color);
      return;
    }
    const auto* image = dynamic_cast<const Image*>(&g);
    const Look look = image ? LookOfSprite(image->sprite) : kPanel;
    if (const auto* b = dynamic_cast<const Button*>(&g); b && !b->interactable) color = Vec4(Vec3(color) * 0.7f, alpha);
    // Turned with the object's rotation in the screen plane (the hand's wiggle).
    const Quat r = o.rotation();
    const Vec3 right = r * Vec3(size.x * 0.5f, 0, 0), up = r * Vec3(0, size.y * 0.5f, 0);
    Quad(Vec3(at.x, at.y, 0), Vec3(right.x, right.y, 0), Vec3(up.x, up.y, 0), color, look, size);
  }

  void DrawUi(const Scene& scene, Vec2 screen) {
    graphics.clear();
    scene.ForEachActive<Graphic>([&](const Graphic& g) { graphics.push_back(&g); });
    std::stable_sort(graphics.begin(), graphics.end(),
                     [](const Graphic* a, const Graphic* b) { return a->sortOrder < b->sortOrder; });
    for (const Graphic* g : graphics) DrawGraphic(*g);
    // Screen-space effects (the win's confetti) fly over the whole UI.
    const Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, -1};
    scene.ForEachActive<ParticleEffect>([&](const ParticleEffect& e) {
      if (!e.screenSpace || !e.isPlaying()) return;
      particles.clear();
      EvaluateParticles(SettingsOf(e), e.age(), particles);
      const Vec3 origin = e.object().position();
      for (Particle p : particles) {
        p.direction.z = 0.0f;
        AddParticle(Vec3(origin.x + p.position.x, origin.y + p.position.y, 0.0f), p, right, up, forward);
      }
    });
    (void)screen;
  }

  void DrawOverlay(const std::vector<std::string>& lines, Vec2 screen) {
    if (lines.empty()) return;
    const int raster = static_cast<int>(std::lround(15.0f * pixelScale));
    float y = screen.y - 10.0f;
    float width = 0.0f, height = 0.0f;
    for (const auto& line : lines) {
      if (const TextTexture* t = text.Get(line, raster, false, Text::Align::Left)) {
        width = std::max(width, TextSize(*t).x);
        height += TextSize(*t).y;
      }
    }
    const Vec2 c{8.0f + (width + 12.0f) * 0.5f, y - (height + 8.0f) * 0.5f};
    Quad(Vec3(c, 0), Vec3((width + 12.0f) * 0.5f, 0, 0), Vec3(0, (height + 8.0f) * 0.5f, 0), Vec4(0, 0, 0, 0.55f),
         kPanel, Vec2(width + 12.0f, height + 8.0f));
    y -= 4.0f;
    for (const auto& line : lines) {
      if (const TextTexture* t = text.Get(line, raster, false, Text::Align::Left)) {
        y -= TextSize(*t).y;
        DrawText(*t, {14.0f, y}, Vec4(1.0f, 1.0f, 0.85f, 1.0f));
      }
    }
  }

  void Draw(const Scene& scene, Viewport vp, int fbWidth, int fbHeight, const std::vector<std::string>& overlay) {
    const Vec2 screen = scene.screenSize();
    pixelScale = screen.y > 0.0f ? static_cast<float>(vp.height) / screen.y : 1.0f;
    const Camera* camera = scene.mainCamera();
    const Vec4 bg = camera ? camera->backgroundColor : kNoCameraColor;

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbWidth, fbHeight);
    glClearColor(kBarColor.r, kBarColor.g, kBarColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // the camera's view is a mirror; nothing relies on winding

    if (camera && camera->object().activeInHierarchy()) DrawWorld(scene, *camera);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    BeginFlat(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
    if (camera && camera->object().activeInHierarchy()) DrawLabels(scene, *camera, screen);
    DrawUi(scene, screen);
    DrawOverlay(overlay, screen);
    Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    text.EndFrame();
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::ostream& err, std::ostream& warnings) { return impl_->Init(err, warnings); }

void Renderer::Draw(const Scene& scene, Viewport viewport, int framebufferWidth, int framebufferHeight,
                    const std::vector<std::string>& overlay) {
  impl_->Draw(scene, viewport, framebufferWidth, framebufferHeight, overlay);
}

}  // namespace platform::backend
