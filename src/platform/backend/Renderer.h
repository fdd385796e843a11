#pragma once
// Draws a scene with OpenGL 3.3: a background over the whole window, the
// lit meshes seen by the main camera (instanced, one call a mesh kind),
// soft shade under bodies and walls, particles, labels in the world, then
// the UI layer in screen pixels. Needs a current GL context for its whole
// life.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace platform::backend {

// Where to draw: a rectangle of the current framebuffer, in its pixels
// (origin bottom-left, GL's convention), showing the virtual screen.
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and builds the meshes; false with a message on `err`.
  bool Init(std::ostream& err, std::ostream& warnings);
  // Draws the scene into the viewport; `bars` fills the rest of the framebuffer.
  // `overlay` lines (may be empty) are drawn top-left over everything.
  void Draw(const Scene& scene, Viewport viewport, int framebufferWidth, int framebufferHeight,
            const std::vector<std::string>& overlay);

  // What the last frame took.
  struct Stats {
    int drawCalls = 0;
    int instances = 0;  // meshes drawn
  };
  const Stats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::backend
