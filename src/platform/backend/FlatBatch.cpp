/*
 * Quads are turned into plain triangles in one CPU-side list, which Flush uploads and draws under
 * the current matrix and texture. Begin and UseTexture flush before they change either, so
 * collected vertices are drawn with the state they were added under. Init comes first, and the
 * last quads of a frame appear only after a closing Flush or another change of state.
 */
#include "platform/backend/FlatBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/GlProgram.h"
#include "platform/backend/Shaders.h"

namespace platform::backend {

FlatBatch::~FlatBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  // Only the white texture is owned; those given to UseTexture are not deleted here.
  glDeleteTextures(1, &white_);
  glDeleteProgram(program_);
}

bool FlatBatch::Init(std::ostream& err) {
  std::string log;
  program_ = LinkProgram(shaders::kQuadVertex, shaders::kQuadFragment, log);
  if (!program_) {
    err << "fenceline: the flat shader does not build: " << log << "\n";
    return false;
  }
  mvpLocation_ = glGetUniformLocation(program_, "u_mvp");
  textureLocation_ = glGetUniformLocation(program_, "u_texture");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // Each pointer call stores the buffer bound at that moment in the vertex array, so vbo_ has to
  // be bound before them.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, shape)));
  glBindVertexArray(0);

  const unsigned char px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // The default minifying filter expects mipmaps; with this single level the texture would count
  // as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  texture_ = white_;
  vertices_.reserve(6 * 4096);
  return true;
}

void FlatBatch::Flush() {
  if (vertices_.empty()) return;
  glUseProgram(program_);
  glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, glm::value_ptr(mvp_));
  glUniform1i(textureLocation_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  // Never shrinks: after a batch of 400 quads, one of 100 still allocates room for 400, so the
  // storage size settles.
  capacity_ = std::max(bytes, capacity_);
  // Fresh storage for every batch: rewriting storage that a draw not yet
  // finished still reads would make a software GL finish it first.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  // Keeps the vector's memory for the next batch.
  vertices_.clear();
}

void FlatBatch::Begin(const Mat4& mvp) {
  Flush();
  mvp_ = mvp;
}

void FlatBatch::UseTexture(unsigned texture) {
  // Asking for the same texture again keeps the batch growing instead of splitting it into another
  // draw call.
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
}

void FlatBatch::Quad(const Vec3 (&c)[4], const Vec4 (&colors)[4], FlatLook look, Vec2 extent, Vec2 uv0, Vec2 uv1,
                     float detail) {
  // Look and detail share one float: SoftBox (9) with detail 0.3 becomes 9.3. The clamp keeps the
  // fraction below 1, since 9 + 1 would read as Glow (10).
  const Vec3 shape{static_cast<float>(look) + std::clamp(detail, 0.0f, 0.98f), extent.x, extent.y};
  const Vertex bl{c[0], uv0, colors[0], shape}, br{c[1], {uv1.x, uv0.y}, colors[1], shape};
  const Vertex tr{c[2], uv1, colors[2], shape}, tl{c[3], {uv0.x, uv1.y}, colors[3], shape};
  // Both triangles share the bottom-left to top-right diagonal; six full vertices per quad make an
  // index buffer unnecessary.
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
}

void FlatBatch::Quad(const Vec3 (&c)[4], Vec4 color, FlatLook look, Vec2 extent, Vec2 uv0, Vec2 uv1) {
  const Vec4 colors[4] = {color, color, color, color};
  Quad(c, colors, look, extent, uv0, uv1);
}

void FlatBatch::Quad(Vec3 centre, Vec3 right, Vec3 up, Vec4 color, FlatLook look, Vec2 extent, float detail) {
  // A right of (2, 0, 0) and an up of (0, 1, 0) give a quad 4 wide and 2 high.
  const Vec3 c[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
  const Vec4 colors[4] = {color, color, color, color};
  Quad(c, colors, look, extent, {0, 0}, {1, 1}, detail);
}

}  // namespace platform::backend
