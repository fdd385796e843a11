/*
 * Turns the instances queued for a frame into a few instanced GL draw calls. Init builds the
 * programs, meshes and vertex arrays once; after that the Add methods fill three lists, SetView
 * stores the camera, and each Draw method sorts its list, uploads it to its own buffer and draws
 * it. Opaque and blended items share a program and the path through SortAndUpload and DrawRange,
 * while figures are posed on the CPU and have their own program and vertex array. SetView must
 * come before the Draw calls, and Clear before the next frame's Adds, since drawing leaves the
 * lists full.
 */
#include "platform/backend/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/GlProgram.h"
#include "platform/backend/Shaders.h"

namespace platform::backend {

namespace {

// Gives the number that DrawRange passes to the mesh shader as u_kind; shapes without a case of
// their own share 0.
int KindOf(MeshShape shape) {
  switch (shape) {
    case MeshShape::Capsule:
      return 1;
    case MeshShape::RoundedBox:
      return 2;
    case MeshShape::Figure:
      return 3;
    default:
      return 0;
  }
}

// The swing of a limb about its shoulder or hip, in radians, forward < 0.
float Swing(int limb, Vec4 anim) {
  // The state is a whole number kept in a float, so a half is added before the cut: 1.9999 still
  // reads as 2.
  const int state = static_cast<int>(anim.x + 0.5f);
  const float t = anim.y;
  // Limbs 0 and 1 are the arms and 2 and 3 the legs, in the order of PoseFigure's joints; the even
  // ones sit on the -x side.
  const float side = (limb == 0 || limb == 2) ? 1.0f : -1.0f;
  const bool arm = limb < 2;
  constexpr float kTurn = 6.2831853f;
  if (state == 1) {  // running: arms and legs in opposite beats
    // The beat runs 2.6 times a second. At t = 0 with phase 0.25 it is 1, so arm 0 swings to -1.1
    // and leg 2 below it to 0.9, while arm 1 and leg 3 do the reverse.
    const float beat = std::sin(kTurn * (t * 2.6f + anim.z));
    return (arm ? -1.1f : 0.9f) * side * beat;
  }
  if (state == 2) return arm ? 0.12f * side * std::sin(kTurn * (t * 0.7f + anim.z)) : 0.0f;
  if (state == 3) {  // falling: arms flung up and flailing, legs kicking
    // The arms rise to -2.7 radians, about 155 degrees, over the first quarter second; past a
    // right angle the cosine in PoseFigure turns negative and lifts the hand above the shoulder.
    const float up = std::min(t / 0.25f, 1.0f);
    return arm ? -2.7f * up + 0.35f * std::sin(t * 17.0f + side) : 0.6f * side * std::sin(t * 13.0f + anim.z * 6.0f);
  }
  return 0.0f;
}

}  // namespace

// Works in view space: the joints are placed by the model, each is slid along its ray from the eye
// onto the plane through the figure's origin, and the limbs are then sorted into those behind and
// those before the body. The figure must lie in front of the camera, as both the projection and
// the pixel size divide by or scale with its depth.
FigureInstance PoseFigure(const MeshInstance& instance, const Mat4& view, const Mat4& proj, float viewportHeight) {
  const float stature = instance.scale.x;
  const Mat4 toView = view * instance.model * Mat4(stature, 0, 0, 0, 0, stature, 0, 0, 0, 0, stature, 0, 0, 0, 0, 1);
  // View space looks down -z, so this is negative for a visible figure, and a larger z means
  // nearer.
  const float depth = toView[3].z;
  // A point of the figure (stature 1) on the quad's plane, and its depth.
  const auto onPlane = [&](Vec3 p) {
    // With the plane at -10, a point at x = 1 and z = -8 lands at x = 1.25, which keeps the
    // perspective of a limb reaching towards the camera. The point's own z is kept for the front
    // test.
    const Vec4 v = toView * Vec4(p, 1.0f);
    return Vec3(Vec2(v.x, v.y) * (depth / v.z), v.z);
  };
  const float scale = glm::length(Vec3(toView[1]));  // world units of one stature
  const Vec3 head = onPlane(Vec3(0.0f, 0.30f, 0.0f));
  const Vec3 b0 = onPlane(Vec3(0.0f, -0.13f, 0.0f)), b1 = onPlane(Vec3(0.0f, 0.05f, 0.0f));
  const Vec3 joint[4] = {Vec3(-0.165f, 0.06f, 0.0f), Vec3(0.165f, 0.06f, 0.0f), Vec3(-0.065f, -0.20f, 0.0f),
                         Vec3(0.065f, -0.20f, 0.0f)};
  // The radii scale with the figure but not with each part's own depth.
  const float rHead = 0.20f * scale, rBody = 0.125f * scale, rArm = 0.045f * scale, rLeg = 0.056f * scale;
  const auto xy = [](Vec3 v) { return Vec2(v.x, v.y); };
  // The quad hugs the parts: each end grown by its part's radius.
  Vec2 lo = glm::min(xy(head) - rHead, glm::min(xy(b0), xy(b1)) - rBody);
  Vec2 hi = glm::max(xy(head) + rHead, glm::max(xy(b0), xy(b1)) + rBody);
  const float bodyDepth = 0.5f * (b0.z + b1.z);
  Vec4 limb[4];
  Vec4 limbLook[4];
  bool front[4];
  for (int i = 0; i < 4; ++i) {
    const float reach = i < 2 ? 0.20f : 0.27f;
    const float r = i < 2 ? rArm : rLeg;
    // Turned about x: the limb hangs down, swung forward or back.
    const float swing = Swing(i, instance.anim);
    // A swing of 0 hangs the limb straight down; a negative one moves its end towards +z, the
    // figure's front.
    const Vec3 end = joint[i] + Vec3(0.0f, -reach * std::cos(swing), -reach * std::sin(swing));
    const Vec3 a = onPlane(joint[i]), b = onPlane(end);
    const Vec2 ab = xy(b) - xy(a);
    limb[i] = Vec4(xy(a), ab);
    // A limb pointing straight at the eye shrinks to a dot on the plane; the floor keeps the
    // inverse finite.
    limbLook[i] = Vec4(1.0f / std::max(glm::dot(ab, ab), 1e-9f), r, i < 2 ? 1.0f : 0.68f, 0.0f);
    // Compares the middles of limb and body, so a limb is painted wholly before or wholly after
    // the body.
    front[i] = 0.5f * (a.z + b.z) > bodyDepth;
    lo = glm::min(lo, glm::min(xy(a), xy(b)) - r);
    hi = glm::max(hi, glm::max(xy(a), xy(b)) + r);
  }
  FigureInstance f;
  // Legs before arms on each side of the body.
  constexpr int kOrder[4] = {2, 3, 0, 1};
  // Each limb passes exactly one of the two loops and the body comes between them, so n ends at 5
  // and fills both arrays.
  int n = 0;
  for (int i : kOrder) {
    if (!front[i]) {
      f.parts[n] = limb[i];
      f.looks[n] = limbLook[i];
      ++n;
    }
  }
  const Vec2 body = xy(b1) - xy(b0);
  f.parts[n] = Vec4(xy(b0), body);
  f.looks[n] = Vec4(1.0f / std::max(glm::dot(body, body), 1e-9f), rBody, 0.92f, 0.0f);
  ++n;
  for (int i : kOrder) {
    if (front[i]) {
      f.parts[n] = limb[i];
      f.looks[n] = limbLook[i];
      ++n;
    }
  }
  // The view is 2 * distance / proj[1][1] high at the figure. At depth -10, with proj[1][1] = 2
  // and 1000 pixels, a pixel measures 0.01, and the box grows by 0.015 on each side.
  const float pixel = -2.0f * depth / (proj[1][1] * viewportHeight);  // world size of a pixel at the figure
  lo -= 1.5f * pixel;
  hi += 1.5f * pixel;
  // These two values belong to the whole figure and borrow spare w slots. They must be set after
  // the loops, which write whole vectors with w = 0.
  f.looks[0].w = 1.0f / pixel;
  f.looks[1].w = depth;
  f.head = Vec4(xy(head), rHead, 0.0f);
  f.color = instance.color;
  f.box = Vec4(lo, hi);
  return f;
}

// GL ignores the name 0, so unused High slots and whatever a failed Init never made need no check.
MeshPass::~MeshPass() {
  for (Mesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &opaqueBuffer_);
  glDeleteBuffers(1, &blendedBuffer_);
  glDeleteBuffers(1, &figureBuffer_);
  glDeleteVertexArrays(1, &figureVao_);
  glDeleteProgram(program_);
  glDeleteProgram(figureProgram_);
}

// Stops at the first program that fails and leaves what was already built to the destructor.
bool MeshPass::Init(std::ostream& err) {
  std::string log;
  program_ = LinkProgram(shaders::kMeshVertex, shaders::kMeshFragment, log);
  if (!program_) {
    err << "fenceline: the mesh shader does not build: " << log << "\n";
    return false;
  }
  figureProgram_ = LinkProgram(shaders::kFigureVertex, shaders::kFigureFragment, log);
  if (!figureProgram_) {
    err << "fenceline: the figure shader does not build: " << log << "\n";
    return false;
  }
  figureProj_ = glGetUniformLocation(figureProgram_, "u_proj");
  figureLight_ = glGetUniformLocation(figureProgram_, "u_lightView");
  viewProj_ = glGetUniformLocation(program_, "u_viewProj");
  eye_ = glGetUniformLocation(program_, "u_eye");
  light_ = glGetUniformLocation(program_, "u_lightDir");
  ring_ = glGetUniformLocation(program_, "u_ringPixels");
  kind_ = glGetUniformLocation(program_, "u_kind");
  glGenBuffers(1, &opaqueBuffer_);
  glGenBuffers(1, &blendedBuffer_);
  glGenBuffers(1, &figureBuffer_);

  // The enum's values serve as indices, so they must run from 0 to kShapes - 1; shape 3 in High
  // detail takes slot 7.
  for (std::size_t s = 0; s < kShapes; ++s) {
    const auto shape = static_cast<MeshShape>(s);
    for (Detail detail : {Detail::Low, Detail::High}) {
      // The skipped slot keeps an index count of 0, which is why Add and AddBlended turn such
      // shapes back to Low.
      if (detail == Detail::High && !HasDetails(shape)) continue;
      const MeshData data = BuildMesh(shape, detail);
      Mesh& m = meshes_[Slot(shape, detail)];
      m.kind = KindOf(shape);
      m.indexCount = static_cast<int>(data.indices.size());
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glGenBuffers(1, &m.ebo);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
      // The vertex array records this binding, so it has to be made while m.vao is bound. The
      // array buffer is recorded only through each glVertexAttribPointer call.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
      const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
      const std::size_t offsets[4] = {offsetof(MeshVertex, position), offsetof(MeshVertex, normal),
                                      offsetof(MeshVertex, uv), offsetof(MeshVertex, aux)};
      const int sizes[4] = {3, 3, 2, 4};
      for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[a]));
      }
      // Attributes 4 to 11 advance once per instance: four columns of the model matrix, then
      // scale, color, look and anim. Their pointers wait for DrawRange, as they depend on the
      // first instance of a run.
      for (GLuint a = 4; a < 12; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
    }
  }
  // The figures read only the quad's corners from the mesh, the rest from
  // their posed instances.
  const Mesh& quad = meshes_[Slot(MeshShape::Figure, Detail::Low)];
  glGenVertexArrays(1, &figureVao_);
  glBindVertexArray(figureVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad.ebo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(MeshVertex)),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  // Attribute 0 already holds the quad's buffer; from here on the pointers refer to the figure
  // buffer.
  glBindBuffer(GL_ARRAY_BUFFER, figureBuffer_);
  // Thirteen vectors, so attributes 1 to 13. GL promises at least 16, which leaves little room for
  // new fields, and the shader's locations must follow the struct's order.
  constexpr GLuint kFigureVecs = sizeof(FigureInstance) / sizeof(Vec4);
  for (GLuint a = 0; a < kFigureVecs; ++a) {
    glEnableVertexAttribArray(1 + a);
    glVertexAttribDivisor(1 + a, 1);
    glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(FigureInstance)),
                          reinterpret_cast<void*>(a * sizeof(Vec4)));
  }
  glBindVertexArray(0);
  return true;
}

// The draw counters run on until ResetCounts.
void MeshPass::Clear() {
  opaque_.clear();
  blended_.clear();
  figures_.clear();
}

// A High request for a shape with a single mesh would hit an empty slot and draw nothing, so it is
// lowered first.
void MeshPass::Add(MeshShape shape, Detail detail, const MeshInstance& instance, float order) {
  if (!HasDetails(shape)) detail = Detail::Low;
  opaque_.push_back({Slot(shape, detail), order, instance});
}

void MeshPass::AddBlended(MeshShape shape, Detail detail, const MeshInstance& instance, float depth) {
  if (!HasDetails(shape)) detail = Detail::Low;
  blended_.push_back({Slot(shape, detail), depth, instance});
}

void MeshPass::AddFigure(const MeshInstance& instance, float depth) {
  figures_.push_back({Slot(MeshShape::Figure, Detail::Low), depth, instance});
}

// Only stores the values; they reach GL, and the figures' poses, when a Draw method runs.
void MeshPass::SetView(const Mat4& view, const Mat4& projection, Vec3 eye, Vec3 lightDir, float ringPixels,
                       float viewportHeight) {
  viewValue_ = view;
  projValue_ = projection;
  eyeValue_ = eye;
  lightValue_ = lightDir;
  ringValue_ = ringPixels;
  viewportHeight_ = viewportHeight;
}

// Must run before DrawRange, whose glUniform1i acts on whichever program is current.
void MeshPass::Use() {
  glUseProgram(program_);
  const Mat4 viewProj = projValue_ * viewValue_;
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(eye_, 1, glm::value_ptr(eyeValue_));
  glUniform3fv(light_, 1, glm::value_ptr(lightValue_));
  glUniform1f(ring_, ringValue_);
}

void MeshPass::SortAndUpload(std::vector<Sorted>& items, bool farFirst, unsigned buffer, std::size_t& capacity) {
  // By mesh, then nearest (or farthest) first; std::sort, not a stable
  // sort, which would take memory every frame.
  std::sort(items.begin(), items.end(), [farFirst](const Sorted& a, const Sorted& b) {
    // Opaque items group by mesh first, giving one run for each. Blended ones put depth first and
    // use the mesh only to break ties: slots 2, 4, 2 at depths 9, 7, 7 come out as 2, 2, 4, which
    // is two calls.
    if (!farFirst && a.slot != b.slot) return a.slot < b.slot;
    if (a.key != b.key) return farFirst ? a.key > b.key : a.key < b.key;
    return a.slot < b.slot;
  });
  upload_.clear();
  for (const Sorted& item : items) upload_.push_back(item.instance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t bytes = upload_.size() * sizeof(MeshInstance);
  // Counted in bytes and never shrinking, so the storage settles at the size of the fullest frame.
  capacity = std::max(bytes, capacity);
  // Fresh storage each frame, so that no draw still reading it waits.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
}

void MeshPass::DrawRange(std::size_t slot, unsigned buffer, std::size_t first, std::size_t count) {
  const Mesh& m = meshes_[slot];
  if (count == 0 || m.indexCount == 0) return;
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // Starting the pointers at the run's first instance lets runs share one buffer. An instance is
  // 128 bytes, so for first = 3 the base is 384 and the model's second column starts at 400.
  const std::size_t base = first * sizeof(MeshInstance);
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + c * sizeof(Vec4)));
  }
  const std::size_t rest[4] = {offsetof(MeshInstance, scale), offsetof(MeshInstance, color),
                               offsetof(MeshInstance, look), offsetof(MeshInstance, anim)};
  for (GLuint a = 0; a < 4; ++a) {
    glVertexAttribPointer(8 + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + rest[a]));
  }
  if (slot != Slot(MeshShape::Figure, Detail::Low)) glUniform1i(kind_, m.kind);
  glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
  ++drawCalls_;
  instances_ += static_cast<int>(count);
}

void MeshPass::DrawOpaque() {
  if (opaque_.empty()) return;
  SortAndUpload(opaque_, false, opaqueBuffer_, opaqueCapacity_);
  Use();
  std::size_t first = 0;
  // Each pass takes the longest run of one slot: slots 0, 0, 4 give a call for items 0 and 1, then
  // one for item 2.
  while (first < opaque_.size()) {
    std::size_t end = first + 1;
    while (end < opaque_.size() && opaque_[end].slot == opaque_[first].slot) ++end;
    DrawRange(opaque_[first].slot, opaqueBuffer_, first, end - first);
    first = end;
  }
  // Unbinding keeps a later element buffer binding from changing the last mesh's vertex array.
  glBindVertexArray(0);
}

// Sets no blend or depth state of its own.
void MeshPass::DrawBlended() {
  if (blended_.empty()) return;
  SortAndUpload(blended_, true, blendedBuffer_, blendedCapacity_);
  Use();
  // Runs of the same mesh in the sorted order share a call.
  std::size_t first = 0;
  while (first < blended_.size()) {
    std::size_t end = first + 1;
    while (end < blended_.size() && blended_[end].slot == blended_[first].slot) ++end;
    DrawRange(blended_[first].slot, blendedBuffer_, first, end - first);
    first = end;
  }
  glBindVertexArray(0);
}

void MeshPass::DrawFigures() {
  if (figures_.empty()) return;
  std::sort(figures_.begin(), figures_.end(), [](const Sorted& a, const Sorted& b) { return a.key > b.key; });
  figureUpload_.clear();
  for (const Sorted& item : figures_) {
    // Posing waits until now because it needs the final view, projection and viewport height.
    figureUpload_.push_back(PoseFigure(item.instance, viewValue_, projValue_, viewportHeight_));
  }
  glBindBuffer(GL_ARRAY_BUFFER, figureBuffer_);
  const std::size_t bytes = figureUpload_.size() * sizeof(FigureInstance);
  figureCapacity_ = std::max(bytes, figureCapacity_);
  // Fresh storage each frame, so that no draw still reading it waits.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(figureCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), figureUpload_.data());
  glUseProgram(figureProgram_);
  // The poses are already in view space, so the projection alone is left to apply.
  glUniformMatrix4fv(figureProj_, 1, GL_FALSE, glm::value_ptr(projValue_));
  // The w of 0 drops the camera's position and keeps its rotation. The light direction must not be
  // zero, or normalizing it fails.
  const Vec3 lightView = glm::normalize(Vec3(viewValue_ * Vec4(lightValue_, 0.0f)));
  glUniform3fv(figureLight_, 1, glm::value_ptr(lightView));
  glBindVertexArray(figureVao_);
  const Mesh& quad = meshes_[Slot(MeshShape::Figure, Detail::Low)];
  // Instances are drawn in buffer order, so the sort above still holds within this single call.
  glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(figureUpload_.size()));
  ++drawCalls_;
  instances_ += static_cast<int>(figureUpload_.size());
  glBindVertexArray(0);
}

}  // namespace platform::backend
