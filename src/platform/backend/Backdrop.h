#pragma once
// The background behind the world: a vertical gradient over the whole
// framebuffer, at the far plane, so that drawn after the solid meshes it
// paints only the pixels they leave uncovered. Needs a current GL context
// for its whole life.

#include <ostream>

#include "platform/Math.h"

namespace platform::backend {

class Backdrop {
 public:
  Backdrop() = default;
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  bool Init(std::ostream& err);
  // Into the whole framebuffer, depth tested against the far plane.
  void Draw(Vec4 top, Vec4 bottom, int framebufferWidth, int framebufferHeight);

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  int top_ = -1, bottom_ = -1;
};

}  // namespace platform::backend
