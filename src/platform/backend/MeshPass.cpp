#include "platform/backend/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/GlProgram.h"
#include "platform/backend/Shaders.h"

namespace platform::backend {

namespace {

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

}  // namespace

MeshPass::~MeshPass() {
  for (Mesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &opaqueBuffer_);
  glDeleteBuffers(1, &blendedBuffer_);
  glDeleteBuffers(1, &figureBuffer_);
  glDeleteProgram(program_);
  glDeleteProgram(figureProgram_);
}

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
  figureView_ = glGetUniformLocation(figureProgram_, "u_view");
  figureProj_ = glGetUniformLocation(figureProgram_, "u_proj");
  figureLight_ = glGetUniformLocation(figureProgram_, "u_lightView");
  figureViewport_ = glGetUniformLocation(figureProgram_, "u_viewportHeight");
  viewProj_ = glGetUniformLocation(program_, "u_viewProj");
  eye_ = glGetUniformLocation(program_, "u_eye");
  light_ = glGetUniformLocation(program_, "u_lightDir");
  ring_ = glGetUniformLocation(program_, "u_ringPixels");
  kind_ = glGetUniformLocation(program_, "u_kind");
  glGenBuffers(1, &opaqueBuffer_);
  glGenBuffers(1, &blendedBuffer_);
  glGenBuffers(1, &figureBuffer_);

  for (std::size_t s = 0; s < kShapes; ++s) {
    const auto shape = static_cast<MeshShape>(s);
    for (Detail detail : {Detail::Low, Detail::High}) {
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
      for (GLuint a = 4; a < 12; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
    }
  }
  glBindVertexArray(0);
  return true;
}

void MeshPass::Clear() {
  opaque_.clear();
  blended_.clear();
  figures_.clear();
}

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

void MeshPass::SetView(const Mat4& view, const Mat4& projection, Vec3 eye, Vec3 lightDir, float ringPixels,
                       float viewportHeight) {
  viewValue_ = view;
  projValue_ = projection;
  eyeValue_ = eye;
  lightValue_ = lightDir;
  ringValue_ = ringPixels;
  viewportHeight_ = viewportHeight;
}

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
    if (!farFirst && a.slot != b.slot) return a.slot < b.slot;
    if (a.key != b.key) return farFirst ? a.key > b.key : a.key < b.key;
    return a.slot < b.slot;
  });
  upload_.clear();
  for (const Sorted& item : items) upload_.push_back(item.instance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t bytes = upload_.size() * sizeof(MeshInstance);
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
  while (first < opaque_.size()) {
    std::size_t end = first + 1;
    while (end < opaque_.size() && opaque_[end].slot == opaque_[first].slot) ++end;
    DrawRange(opaque_[first].slot, opaqueBuffer_, first, end - first);
    first = end;
  }
  glBindVertexArray(0);
}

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
  SortAndUpload(figures_, true, figureBuffer_, figureCapacity_);
  glUseProgram(figureProgram_);
  glUniformMatrix4fv(figureView_, 1, GL_FALSE, glm::value_ptr(viewValue_));
  glUniformMatrix4fv(figureProj_, 1, GL_FALSE, glm::value_ptr(projValue_));
  const Vec3 lightView = glm::normalize(Vec3(viewValue_ * Vec4(lightValue_, 0.0f)));
  glUniform3fv(figureLight_, 1, glm::value_ptr(lightView));
  glUniform1f(figureViewport_, viewportHeight_);
  DrawRange(Slot(MeshShape::Figure, Detail::Low), figureBuffer_, 0, figures_.size());
  glBindVertexArray(0);
}

}  // namespace platform::backend
