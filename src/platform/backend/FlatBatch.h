#pragma once
// Everything flat, drawn in as few calls as possible: textured or shaped
// quads (panels, sprites, text, particles, shade) collected into one
// vertex list and drawn when the transform or the texture changes. Needs a
// current GL context for its whole life.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform::backend {

// Looks of the flat pass, as the quad fragment shader numbers them.
enum class FlatLook : std::uint8_t {
  Solid = 0,
  Panel = 1,
  Disc = 2,
  Blob = 3,
  Tick = 4,
  Hand = 5,
  Text = 6,
  Ring = 7,
  Streak = 8,
  SoftBox = 9,
  Glow = 10,
};

class FlatBatch {
 public:
  FlatBatch() = default;
  ~FlatBatch();
  FlatBatch(const FlatBatch&) = delete;
  FlatBatch& operator=(const FlatBatch&) = delete;

  // Compiles the shader; false with a message on `err`.
  bool Init(std::ostream& err);

  // Draws what is collected, then collects under a new transform.
  void Begin(const Mat4& mvp);
  // Draws what is collected.
  void Flush();
  void UseTexture(unsigned texture);
  void UseWhite() { UseTexture(white_); }

  // A quad from its four corners: bottom-left, bottom-right, top-right,
  // top-left, each with its own colour (a gradient) or one for all.
  void Quad(const Vec3 (&corners)[4], const Vec4 (&colors)[4], FlatLook look, Vec2 extent, Vec2 uv0 = {0, 0},
            Vec2 uv1 = {1, 1}, float detail = 0.0f);
  void Quad(const Vec3 (&corners)[4], Vec4 color, FlatLook look, Vec2 extent, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // A quad centred on `centre`, spanned by `right` and `up` (half extents
  // included). `detail` (0 to 0.98) tunes a look: how soft a SoftBox is.
  void Quad(Vec3 centre, Vec3 right, Vec3 up, Vec4 color, FlatLook look, Vec2 extent, float detail = 0.0f);

  int drawCalls() const { return drawCalls_; }
  void ResetCounts() { drawCalls_ = 0; }

 private:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
    Vec3 shape;  // look id (plus its detail as a fraction), quad width, quad height
  };
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0, texture_ = 0;
  int mvpLocation_ = -1, textureLocation_ = -1;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  Mat4 mvp_{1.0f};
  int drawCalls_ = 0;
};

}  // namespace platform::backend
