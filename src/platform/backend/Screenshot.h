#pragma once
// Drawing a frame off screen, reading it back, and writing it as a PNG.

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/backend/Renderer.h"

namespace platform::backend {

// A multisampled framebuffer of a fixed size that a renderer draws a scene
// into, resolved and read back as RGBA bytes (first row at the bottom).
// Needs a current GL context for its whole life.
class OffscreenFrame {
 public:
  OffscreenFrame(int width, int height);
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  bool ok() const { return ok_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Draws the scene (and overlay lines) filling the whole frame and reads
  // it back into `rgba`.
  bool Render(Renderer& renderer, const Scene& scene, std::vector<unsigned char>& rgba,
              const std::vector<std::string>& overlay = {});

 private:
  int width_, height_;
  bool ok_ = false;
  unsigned msaa_ = 0, resolve_ = 0, color_ = 0;
  unsigned buffers_[2] = {0, 0};
};

// Writes `rgba` (width * height * 4 bytes, first row at the bottom, as GL
// reads it) as an RGB PNG with the first row at the top. False on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace platform::backend
