#include "platform/backend/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <typeinfo>
#include <utility>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/Backdrop.h"
#include "platform/backend/FlatBatch.h"
#include "platform/backend/Geometry.h"
#include "platform/backend/MeshPass.h"
#include "platform/backend/Particles.h"
#include "platform/backend/Poses.h"
#include "platform/backend/TextCache.h"

namespace platform::backend {

namespace {

constexpr Vec4 kNoCameraColor{0.93f, 0.95f, 0.97f, 1.0f};
// DejaVu Sans capitals stand 0.73 of the font's pixel size.
constexpr float kCapHeight = 0.73f;
// Round shapes wider than this (world units) get the finer mesh.
constexpr float kFineRadius = 0.12f;
// Figures turn to face where they run once they move faster than this.
constexpr float kFacingSpeed = 0.4f;
// The picture's shake fades out over this long after an effect starts it.
constexpr float kShakeTime = 0.45f;

// The key light comes from the upper left, a little from the viewer's
// side: lit faces look left and toward the camera, shadows fall right
// and away.
Vec3 KeyLight() { return glm::normalize(Vec3(-0.4f, 1.0f, -0.55f)); }

FlatLook LookOfSprite(const std::string& sprite) {
  if (sprite == "hand") return FlatLook::Hand;
  if (sprite == "tick") return FlatLook::Tick;
  if (sprite == "circle" || sprite == "dot") return FlatLook::Disc;
  if (sprite == "ring") return FlatLook::Ring;
  if (sprite == "rect" || sprite == "square" || sprite == "fill") return FlatLook::Solid;
  return FlatLook::Panel;
}

float Fract(float x) { return x - std::floor(x); }

// 0 to 1 with an overshoot of about a tenth before it settles.
float EaseOutBack(float x) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
  const float u = x - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

bool IsRound(MeshShape s) {
  return s == MeshShape::Capsule || s == MeshShape::Sphere || s == MeshShape::Cylinder || s == MeshShape::Cone ||
         s == MeshShape::Figure;
}

// How an object shows its animation state, found on it or its nearest
// animated ancestor.
struct Pose {
  PoseState state = PoseState::None;
  float age = 0.0f;
  float phase = 0.0f;
  Mat4 transform{1.0f};  // applied to the object's world matrix
};

}  // namespace

// World matrices of a frame, remembered by object: the meshes of a figure
// or a wall share their ancestors, which are worked out once, not once a
// mesh. A fixed table (a later object in the same slot replaces an
// earlier one), emptied every frame.
class WorldMatrices {
 public:
  void Clear() { keys_.fill(nullptr); }
  const Mat4& Of(const Object& o) {
    const std::size_t slot = (reinterpret_cast<std::uintptr_t>(&o) >> 4) % kSlots;
    if (keys_[slot] == &o) return values_[slot];
    const Mat4 m = o.parent() ? Of(*o.parent()) * o.localMatrix() : o.localMatrix();
    keys_[slot] = &o;
    values_[slot] = m;
    return values_[slot];
  }

 private:
  static constexpr std::size_t kSlots = 1021;
  std::array<const Object*, kSlots> keys_{};
  std::array<Mat4, kSlots> values_{};
};

// The scale a world matrix applies along each of its axes.
Vec3 ScaleOf(const Mat4& m) { return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))}; }

struct Renderer::Impl {
  WorldMatrices worlds;

  // What a frame draws, gathered in one pass over the scene's components
  // (by exact type: far cheaper than a cast for each kind and component).
  std::vector<const MeshRenderer*> renderers;
  std::vector<const ParticleEffect*> effects;
  std::vector<const WorldLabel*> labels;
  std::vector<std::pair<const Object*, Pose>> poses;  // by object, sorted

  void Gather(const Scene& scene) {
    renderers.clear();
    effects.clear();
    labels.clear();
    graphics.clear();
    poses.clear();
    scene.ForEachActive<Component>([this](const Component& c) {
      const std::type_info& type = typeid(c);
      if (type == typeid(MeshRenderer)) {
        renderers.push_back(static_cast<const MeshRenderer*>(&c));
      } else if (type == typeid(ParticleEffect)) {
        effects.push_back(static_cast<const ParticleEffect*>(&c));
      } else if (type == typeid(Animator)) {
        poses.emplace_back(&c.object(), PoseOf(static_cast<const Animator&>(c)));
      } else if (type == typeid(Text) || type == typeid(Image) || type == typeid(Button)) {
        graphics.push_back(static_cast<const Graphic*>(&c));
      } else if (type == typeid(WorldLabel)) {
        labels.push_back(static_cast<const WorldLabel*>(&c));
      }
    });
    std::sort(poses.begin(), poses.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  // The pose of the nearest animated object at or above `object`.
  const Pose* PoseAbove(const Object& object) const {
    if (poses.empty()) return nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
      const auto it = std::lower_bound(poses.begin(), poses.end(), o,
                                       [](const auto& entry, const Object* key) { return entry.first < key; });
      if (it != poses.end() && it->first == o) return &it->second;
    }
    return nullptr;
  }

  MeshPass meshes;
  FlatBatch flat;
  Backdrop backdrop;
  TextCache text;
  std::vector<Particle> particles;
  std::vector<const Graphic*> graphics;
  float pixelScale = 1.0f;  // framebuffer pixels per virtual pixel
  double time = 0.0;        // the scene's clock, for pulses and shakes
  Vec3 light = KeyLight();
  Stats stats;

  bool Init(std::ostream& err, std::ostream& warnings) {
    if (!meshes.Init(err) || !flat.Init(err) || !backdrop.Init(err)) return false;
    text.Init(warnings);
    return true;
  }

  // Screen text with its box's bottom-left at `corner` (virtual pixels).
  Vec2 TextSize(const TextTexture& t) const { return {t.width / pixelScale, t.height / pixelScale}; }
  // Only text reads the bound texture: nothing else switches it back.
  void DrawText(const TextTexture& t, Vec2 corner, Vec4 color) {
    flat.UseTexture(t.texture);
    const Vec2 s = TextSize(t);
    const Vec3 c[4] = {{corner.x, corner.y, 0},
                       {corner.x + s.x, corner.y, 0},
                       {corner.x + s.x, corner.y + s.y, 0},
                       {corner.x, corner.y + s.y, 0}};
    flat.Quad(c, color, FlatLook::Text, s, {0, 1}, {1, 0});  // the texture's first row is the text's top
  }

  // ---- The world ----

  Pose PoseOf(const Animator& a) {
    Pose pose;
    const Object& o = a.object();
    pose.state = PoseStateOf(a.state());
    pose.age = static_cast<float>(a.stateAge());
    pose.phase = Fract(static_cast<float>(o.id().index) * 0.618034f);
    const Mat4 at = worlds.Of(o);
    Mat4 shown = at;
    // A running figure faces where it goes, whichever way its body spins.
    if (const RigidBody* rb = o.GetComponent<RigidBody>(); rb && pose.state == PoseState::Running) {
      const Vec3 v = rb->velocity();
      if (v.x * v.x + v.z * v.z > kFacingSpeed * kFacingSpeed) {
        const float yaw = std::atan2(v.x, v.z);
        shown = glm::translate(Mat4(1.0f), Vec3(at[3])) * glm::rotate(Mat4(1.0f), yaw, Vec3(0.0f, 1.0f, 0.0f));
      }
    }
    const Mat4 p = PoseFor(pose.state, pose.age, pose.phase);
    if (p != Mat4(1.0f) || shown != at) pose.transform = shown * p * glm::inverse(at);
    return pose;
  }

  // A mark lies flat in its object's x-z plane; it is painted after the
  // figures, so that it shows on the head it sits on.
  struct Mark {
    Vec3 centre, right, along;
    Vec4 color;
    FlatLook look;
    Vec2 extent;
  };
  std::vector<Mark> marks;

  void AddMark(const MeshRenderer& r, const Mat4& model) {
    const Vec3 scale = ScaleOf(model);
    const float w = r.size.x * std::abs(scale.x),
                d = (r.shape == MeshShape::MarkDot ? r.size.x : r.size.z) * std::abs(scale.z);
    marks.push_back({Vec3(model[3]), glm::normalize(Vec3(model[0])) * (w * 0.5f),
                     glm::normalize(Vec3(model[2])) * (d * 0.5f), r.material.color,
                     r.shape == MeshShape::MarkDot ? FlatLook::Disc : FlatLook::Solid, Vec2(w, d)});
  }

  void AddMesh(const MeshRenderer& r) {
    const Object& o = r.object();
    Mat4 base = glm::translate(worlds.Of(o), r.offset);
    if (r.riseTo > r.riseFrom) {
      // The slide itself is linear; it is drawn springing up.
      const float y = o.localPosition.y;
      if (y > r.riseFrom && y < r.riseTo) {
        const float x = (y - r.riseFrom) / (r.riseTo - r.riseFrom);
        base[3].y += (EaseOutBack(x) - x) * (r.riseTo - r.riseFrom) * glm::length(Vec3(base[1]));
      }
    }
    static const Pose kStill;
    const Pose* found = PoseAbove(o);
    const Pose& pose = found ? *found : kStill;
    const Mat4 model = pose.transform * base;
    if (r.shape == MeshShape::Mark || r.shape == MeshShape::MarkDot) {
      AddMark(r, model);
      return;
    }
    const ShapeScale s = ScaleFor(r.shape, r.size);
    const Material& mat = r.material;
    // Outlines of round shapes would show their facets: those are drawn faint instead.
    const bool flatShape = r.shape == MeshShape::Quad || r.shape == MeshShape::Plane || r.shape == MeshShape::Box;
    const bool outline = mat.outline && flatShape;
    Vec4 color = mat.color;
    if (mat.outline && !flatShape) color.a *= 0.45f;
    if (mat.checker > 0.0f) {
      const Vec3 at = Vec3(model[3]);
      const int cell = static_cast<int>(std::floor(at.x / 1.3f)) + static_cast<int>(std::floor(at.z / 1.3f));
      if (cell % 2 != 0) color = Vec4(Vec3(color) * (1.0f - mat.checker), color.a);
    }
    float emission = mat.emission;
    if (mat.pulse > 0.0f) {
      emission *= 0.6f + 0.4f * std::sin(6.2831853f * mat.pulse * static_cast<float>(time));
    }
    MeshInstance in;
    in.model = model;
    in.scale = Vec4(s.scale, s.capOffset);
    in.color = color;
    in.look = Vec4(emission, mat.gloss, r.bevel, outline ? 1.0f : 0.0f);
    in.anim = Vec4(static_cast<float>(pose.state), pose.age, pose.phase, 0.0f);
    const Vec3 scale = ScaleOf(base);
    const float radius = r.size.x * std::max(scale.x, scale.z);
    const Detail detail = radius > kFineRadius ? Detail::High : Detail::Low;
    const float depth = viewDepth(Vec3(model[3]));
    if (r.shape == MeshShape::Figure) {
      meshes.AddFigure(in, depth);
    } else if (color.a < 0.999f || outline) {
      meshes.AddBlended(r.shape, detail, in, depth);
    } else {
      // Nearest first by its farthest point: the board's slab goes last.
      const float reach = glm::length(Vec3(model[0]) * s.scale.x) + glm::length(Vec3(model[2]) * s.scale.z);
      meshes.Add(r.shape, detail, in, depth + reach * 0.5f);
    }
    if (r.castShadow && color.a > 0.05f) AddShadow(r, base, color.a);
  }

  Vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f};
  float viewDepth(Vec3 p) const { return glm::dot(p - eye, forward); }

  // Shade on the floor: a soft blob under round bodies, a soft strip cast
  // away from the light by boxes, by their height.
  void AddShadow(const MeshRenderer& r, const Mat4& base, float alpha) {
    const Vec3 at = Vec3(base[3]);
    if (IsRound(r.shape)) {
      const Vec3 scale = ScaleOf(base);
      const float bottom = at.y - ShapeHalfHeight(r.shape, r.size) * std::abs(scale.y);
      const float size = r.shape == MeshShape::Figure ? r.size.y * 0.27f : r.size.x * 1.7f;
      const float radius = size * std::max(std::abs(scale.x), std::abs(scale.z));
      const Vec3 c{at.x + radius * 0.25f, bottom + 0.012f, at.z + radius * 0.15f};
      flat.Quad(c, Vec3(radius, 0, 0), Vec3(0, 0, radius), Vec4(0.06f, 0.07f, 0.16f, 0.38f * alpha), FlatLook::Blob,
                Vec2(radius * 2.0f));
      return;
    }
    if (r.shape != MeshShape::Box && r.shape != MeshShape::RoundedBox) return;
    const Vec3 ax = Vec3(base[0]) * (r.size.x * 0.5f), ay = Vec3(base[1]) * (r.size.y * 0.5f);
    const Vec3 az = Vec3(base[2]) * (r.size.z * 0.5f);
    const float top = at.y + std::abs(ay.y), bottom = at.y - std::abs(ay.y);
    // Boxes standing on the floor shade it; a flat slab shades what is below it.
    const float plane = top <= 0.05f ? bottom : std::max(bottom, 0.0f);
    const float h = top - plane;
    if (h <= 0.01f) return;
    const Vec2 half{std::abs(ax.x) + std::abs(az.x), std::abs(ax.z) + std::abs(az.z)};
    BoxShade shade{r.object().parent(), plane, h, Vec2(at.x, at.z) - half, Vec2(at.x, at.z) + half, alpha};
    // A wall's segments stand side by side under one parent: they cast one
    // strip together, not one each overlapping the next.
    if (pendingShade && pendingShade->parent == shade.parent && std::abs(pendingShade->plane - plane) < 1e-3f &&
        std::abs(pendingShade->height - h) < 1e-3f && shade.lo.x <= pendingShade->hi.x + 0.05f &&
        shade.hi.x >= pendingShade->lo.x - 0.05f && shade.lo.y <= pendingShade->hi.y + 0.05f &&
        shade.hi.y >= pendingShade->lo.y - 0.05f) {
      pendingShade->lo = glm::min(pendingShade->lo, shade.lo);
      pendingShade->hi = glm::max(pendingShade->hi, shade.hi);
      return;
    }
    EmitShade();
    pendingShade = shade;
  }

  struct BoxShade {
    const Object* parent;
    float plane, height;
    Vec2 lo, hi;  // its footprint on x-z
    float alpha;
  };
  std::optional<BoxShade> pendingShade;

  void EmitShade() {
    if (!pendingShade) return;
    const BoxShade b = *pendingShade;
    pendingShade.reset();
    const Vec2 fall = Vec2(-light.x, -light.z) / light.y * b.height;
    const float soft = 0.03f + b.height * 0.15f;
    const Vec2 centre = (b.lo + b.hi) * 0.5f + fall * 0.5f;
    const Vec2 half = (b.hi - b.lo) * 0.5f + glm::abs(fall) * 0.5f + soft;
    const Vec4 color{0.06f, 0.07f, 0.16f, 0.30f * b.alpha};
    const float y = b.plane + 0.004f;
    const float inner = 2.0f * soft;
    if (half.x > 4.0f * inner && half.y > 4.0f * inner) {
      // A wide slab: its shade shows only round its edge, so only a ring
      // of four soft strips is drawn, not the hidden middle.
      const float f = std::clamp(soft / inner, 0.0f, 0.98f);
      const Vec2 strips[4][2] = {{{centre.x, centre.y - half.y + inner}, {half.x, inner}},
                                 {{centre.x, centre.y + half.y - inner}, {half.x, inner}},
                                 {{centre.x - half.x + inner, centre.y}, {inner, half.y}},
                                 {{centre.x + half.x - inner, centre.y}, {inner, half.y}}};
      for (const auto& strip : strips) {
        flat.Quad(Vec3(strip[0].x, y, strip[0].y), Vec3(strip[1].x, 0, 0), Vec3(0, 0, strip[1].y), color,
                  FlatLook::SoftBox, strip[1] * 2.0f, f);
      }
      return;
    }
    const float f = std::clamp(soft / std::min(half.x, half.y), 0.0f, 0.98f);
    flat.Quad(Vec3(centre.x, y, centre.y), Vec3(half.x, 0, 0), Vec3(0, 0, half.y), color, FlatLook::SoftBox,
              half * 2.0f, f);
  }

  // Sideways and up in the view, in world units; zero when nothing shakes.
  Vec2 Shake() const {
    float amount = 0.0f;
    for (const ParticleEffect* e : effects) {
      if (e->shake <= 0.0f || !e->isPlaying()) continue;
      const float a = static_cast<float>(e->age());
      if (a < kShakeTime) amount += e->shake * (1.0f - a / kShakeTime) * (1.0f - a / kShakeTime);
    }
    if (amount <= 0.0f) return Vec2(0.0f);
    const float t = static_cast<float>(time);
    return Vec2(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.7f)) * amount;
  }

  Viewport viewport;
  int fbWidth = 0, fbHeight = 0;

  void DrawWorld(const Camera& camera) {
    const Object& camObject = camera.object();
    eye = camObject.position();
    const Quat camRot = camObject.rotation();
    const Vec3 camRight = camRot * kRight, camUp = camRot * kUp;
    forward = camRot * kForward;
    // The shake moves the picture only: the camera, and every touch ray
    // through it, stays where it is.
    const Vec2 shake = Shake();
    const Mat4 view = glm::translate(Mat4(1.0f), Vec3(shake, 0.0f)) * camera.ViewMatrix();
    // The world fills the whole framebuffer, not only the virtual screen's
    // box in it: the camera's view is stretched out past the box's edges,
    // so that a wide window shows more sky, not a cut shadow.
    const float sx = static_cast<float>(viewport.width) / static_cast<float>(fbWidth);
    const float sy = static_cast<float>(viewport.height) / static_cast<float>(fbHeight);
    const float tx = (2.0f * static_cast<float>(viewport.x) + static_cast<float>(viewport.width)) / fbWidth - 1.0f;
    const float ty = (2.0f * static_cast<float>(viewport.y) + static_cast<float>(viewport.height)) / fbHeight - 1.0f;
    const Mat4 fit = glm::translate(Mat4(1.0f), Vec3(tx, ty, 0.0f)) * glm::scale(Mat4(1.0f), Vec3(sx, sy, 1.0f));
    const Mat4 projection = fit * camera.ProjectionMatrix();
    const Mat4 viewProj = projection * view;
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);

    meshes.Clear();
    marks.clear();
    flat.Begin(viewProj);
    for (const MeshRenderer* r : renderers) AddMesh(*r);
    EmitShade();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    meshes.SetView(view, projection, eye, light, 2.5f * pixelScale, static_cast<float>(fbHeight));
    // Solid meshes are closed: their far sides are skipped. The view is a
    // mirror (see Camera.h), so a face toward the camera winds clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    meshes.DrawOpaque();
    glDisable(GL_CULL_FACE);
    DrawBackground(&camera, fbWidth, fbHeight);

    // Shade lies on whatever it falls on, after the solid meshes.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    flat.Flush();
    glDisable(GL_POLYGON_OFFSET_FILL);

    meshes.DrawBlended();
    glDepthMask(GL_TRUE);
    meshes.DrawFigures();
    glDepthMask(GL_FALSE);
    flat.Begin(viewProj);
    for (const Mark& m : marks) flat.Quad(m.centre, m.right, m.along, m.color, m.look, m.extent);
    flat.Flush();

    // Particles in the world, facing the camera.
    flat.Begin(viewProj);
    for (const ParticleEffect* e : effects) {
      if (e->screenSpace || !e->isPlaying()) continue;
      particles.clear();
      EvaluateParticles(SettingsOf(*e), e->age(), particles);
      const Vec3 origin = e->object().position();
      const Quat turn = e->object().rotation();
      for (Particle& p : particles) {
        p.direction = turn * p.direction;
        AddParticle(origin + turn * p.position, p, camRight, camUp, forward);
      }
    }
    flat.Flush();
    glDisable(GL_DEPTH_TEST);
  }

  void AddParticle(Vec3 at, const Particle& p, Vec3 right, Vec3 up, Vec3 fwd) {
    switch (p.look) {
      case ParticleLook::Flake: {
        // A tumbling paper square: turned in the view plane, squashed as it flips.
        const float c = std::cos(p.spin), s = std::sin(p.spin);
        const float flip = 0.35f + 0.65f * std::abs(std::cos(p.spin * 0.7f));
        const Vec3 r = (right * c + up * s) * (p.size * 0.5f);
        const Vec3 u = (up * c - right * s) * (p.size * 0.5f * flip);
        flat.Quad(at, r, u, p.color, FlatLook::Solid, Vec2(p.size));
        break;
      }
      case ParticleLook::Dot:
      case ParticleLook::Blob:
      case ParticleLook::Glow: {
        const FlatLook look = p.look == ParticleLook::Dot    ? FlatLook::Disc
                              : p.look == ParticleLook::Blob ? FlatLook::Blob
                                                             : FlatLook::Glow;
        flat.Quad(at, right * (p.size * 0.5f), up * (p.size * 0.5f), p.color, look, Vec2(p.size));
        break;
      }
      case ParticleLook::Streak: {
        Vec3 along = p.direction - glm::dot(p.direction, fwd) * fwd;
        if (glm::length(along) < 1e-4f) along = up;
        along = glm::normalize(along);
        const Vec3 side = glm::normalize(glm::cross(fwd, along));
        const float width = std::max(p.size * 0.25f, 0.045f);
        // Head at the particle, tail behind it.
        flat.Quad(at - along * (p.size * 0.5f), along * (p.size * 0.5f), side * (width * 0.5f), p.color,
                  FlatLook::Streak, Vec2(p.size, width));
        break;
      }
    }
  }

  void DrawLabels(const Camera& camera, Vec2 screen) {
    const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    for (const WorldLabel* l : labels) {
      const WorldLabel& label = *l;
      if (label.text.empty() || label.color.a <= 0.002f) continue;
      const Vec3 s = camera.WorldToScreenPoint(label.object().position());
      if (s.z <= camera.nearClip) continue;
      const float capPixels = label.height / (2.0f * s.z * t) * screen.y;
      const int raster = static_cast<int>(std::lround(capPixels / kCapHeight * pixelScale));
      if (raster < 3) continue;
      const TextTexture* tex = text.Get(label.text, raster, true, Text::Align::Center);
      if (!tex) continue;
      const Vec2 size = TextSize(*tex);
      DrawText(*tex, Vec2(s.x, s.y) - size * 0.5f, label.color);
    }
  }

  // ---- The UI layer ----

  void DrawTextGraphic(const Text& t, Vec3 at, Vec2 size, Vec3 scale, float alpha) {
    const int raster = static_cast<int>(std::lround(t.fontSize * std::abs(scale.y) * pixelScale));
    const int wrap = t.wrap ? static_cast<int>(std::lround(size.x * pixelScale)) : 0;
    const TextTexture* tex = text.Get(t.text, raster, t.bold, t.align, wrap);
    if (!tex) return;
    const Vec2 ts = TextSize(*tex);
    float x = at.x - ts.x * 0.5f;
    if (t.align == Text::Align::Left) x = at.x - size.x * 0.5f;
    if (t.align == Text::Align::Right) x = at.x + size.x * 0.5f - ts.x;
    const Vec2 corner{x, at.y - ts.y * 0.5f};
    if (t.panelColor.a > 0.0f) {
      // A pill behind the words, a little wider than they are.
      const float em = t.fontSize * std::abs(scale.y);
      const Vec2 half{ts.x * 0.5f + em * 0.7f, em * 0.62f};
      const Vec3 c{corner.x + ts.x * 0.5f, at.y, 0.0f};
      flat.Quad(c + Vec3(0.0f, -3.0f, 0.0f), Vec3(half.x, 0, 0), Vec3(0, half.y, 0),
                Vec4(0.05f, 0.08f, 0.2f, 0.22f * t.panelColor.a * alpha), FlatLook::Panel, half * 2.0f);
      flat.Quad(c, Vec3(half.x, 0, 0), Vec3(0, half.y, 0), Vec4(Vec3(t.panelColor), t.panelColor.a * alpha),
                FlatLook::Panel, half * 2.0f);
    }
    if (t.outlineColor.a > 0.0f) {
      const Vec4 rim{Vec3(t.outlineColor), t.outlineColor.a * alpha};
      const float w = t.outlineWidth;
      for (int k = 0; k < 8; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 8.0f;
        DrawText(*tex, corner + Vec2(std::cos(a), std::sin(a)) * w, rim);
      }
      DrawText(*tex, corner + Vec2(0.0f, -w * 1.4f), Vec4(Vec3(t.outlineColor), rim.a * 0.6f));
    }
    DrawText(*tex, corner, Vec4(Vec3(t.color), alpha));
  }

  void DrawGraphic(const Graphic& g) {
    const float alpha = g.visibleAlpha();
    if (alpha <= 0.002f) return;
    const Object& o = g.object();
    const Vec3 at = o.position();
    const Vec3 scale = o.lossyScale();
    const Vec2 size{g.size.x * std::abs(scale.x), g.size.y * std::abs(scale.y)};
    if (const auto* t = dynamic_cast<const Text*>(&g)) {
      DrawTextGraphic(*t, at, size, scale, alpha);
      return;
    }
    Vec4 color{Vec3(g.color), alpha};
    const auto* image = dynamic_cast<const Image*>(&g);
    const FlatLook look = image ? LookOfSprite(image->sprite) : FlatLook::Panel;
    if (const auto* b = dynamic_cast<const Button*>(&g); b && !b->interactable) color = Vec4(Vec3(color) * 0.7f, alpha);
    // Turned with the object's rotation in the screen plane (the hand's wiggle).
    const Quat r = o.rotation();
    const Vec3 right = r * Vec3(size.x * 0.5f, 0, 0), up = r * Vec3(0, size.y * 0.5f, 0);
    flat.Quad(Vec3(at.x, at.y, 0), Vec3(right.x, right.y, 0), Vec3(up.x, up.y, 0), color, look, size);
  }

  void DrawUi() {
    // By sort order, keeping the scene's order among equals; an insertion
    // sort of a few dozen, which takes no memory.
    for (std::size_t i = 1; i < graphics.size(); ++i) {
      for (std::size_t j = i; j > 0 && graphics[j - 1]->sortOrder > graphics[j]->sortOrder; --j) {
        std::swap(graphics[j - 1], graphics[j]);
      }
    }
    for (const Graphic* g : graphics) DrawGraphic(*g);
    // Screen-space effects (the win's confetti) fly over the whole UI.
    const Vec3 right{1, 0, 0}, up{0, 1, 0}, fwd{0, 0, -1};
    for (const ParticleEffect* e : effects) {
      if (!e->screenSpace || !e->isPlaying()) continue;
      particles.clear();
      EvaluateParticles(SettingsOf(*e), e->age(), particles);
      const Vec3 origin = e->object().position();
      for (Particle p : particles) {
        p.direction.z = 0.0f;
        AddParticle(Vec3(origin.x + p.position.x, origin.y + p.position.y, 0.0f), p, right, up, fwd);
      }
    }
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
    flat.Quad(Vec3(c, 0), Vec3((width + 12.0f) * 0.5f, 0, 0), Vec3(0, (height + 8.0f) * 0.5f, 0), Vec4(0, 0, 0, 0.55f),
              FlatLook::Panel, Vec2(width + 12.0f, height + 8.0f));
    y -= 4.0f;
    for (const auto& line : lines) {
      if (const TextTexture* t = text.Get(line, raster, false, Text::Align::Left)) {
        y -= TextSize(*t).y;
        DrawText(*t, {14.0f, y}, Vec4(1.0f, 1.0f, 0.85f, 1.0f));
      }
    }
  }

  // The background fills the whole framebuffer, bars and all, so that a
  // window of any shape looks of a piece; it paints only what the world
  // left uncovered.
  void DrawBackground(const Camera* camera, int width, int height) {
    const Vec4 top = camera ? camera->backgroundColor : kNoCameraColor;
    const Vec4 bottom = camera && camera->backgroundBottom.a > 0.0f ? camera->backgroundBottom : top;
    backdrop.Draw(Vec4(Vec3(top), 1.0f), Vec4(Vec3(bottom), 1.0f), width, height);
  }

  void Draw(const Scene& scene, Viewport vp, int fbWidth, int fbHeight, const std::vector<std::string>& overlay) {
    const Vec2 screen = scene.screenSize();
    pixelScale = screen.y > 0.0f ? static_cast<float>(vp.height) / screen.y : 1.0f;
    time = scene.clock().time();
    meshes.ResetCounts();
    flat.ResetCounts();
    const Camera* camera = scene.mainCamera();
    const bool world = camera && camera->object().activeInHierarchy();
    worlds.Clear();
    Gather(scene);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);  // only solid meshes are culled; flat things show both sides
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    viewport = vp;
    this->fbWidth = fbWidth;
    this->fbHeight = fbHeight;
    glViewport(0, 0, fbWidth, fbHeight);
    // Clearing colour too spares a software GL reading the last frame back.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (world) {
      DrawWorld(*camera);
    } else {
      DrawBackground(camera, fbWidth, fbHeight);
    }
    // The UI keeps to the virtual screen's box.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glViewport(vp.x, vp.y, vp.width, vp.height);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    flat.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
    if (world) DrawLabels(*camera, screen);
    DrawUi();
    DrawOverlay(overlay, screen);
    flat.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    text.EndFrame();
    stats.drawCalls = meshes.drawCalls() + flat.drawCalls();
    stats.instances = meshes.instances();
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::ostream& err, std::ostream& warnings) { return impl_->Init(err, warnings); }

void Renderer::Draw(const Scene& scene, Viewport viewport, int framebufferWidth, int framebufferHeight,
                    const std::vector<std::string>& overlay) {
  impl_->Draw(scene, viewport, framebufferWidth, framebufferHeight, overlay);
}

const Renderer::Stats& Renderer::stats() const { return impl_->stats; }

}  // namespace platform::backend
