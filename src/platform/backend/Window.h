#pragma once
// A desktop window with an OpenGL 3.3 context, through SDL2: it opens,
// reports its input and window events, shows a drawn scene letterboxed
// into itself, and keeps a high-resolution wall clock for the loop that
// runs it. It knows nothing of how the game is run: the loop asks it for
// events and decides what they mean.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/Renderer.h"
#include "platform/backend/WindowEvent.h"

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;

namespace platform::backend {

struct WindowSettings {
  std::string title;
  int width = 540, height = 960;
  int minWidth = 0, minHeight = 0;
  // Wait for the display at each swap; off, a swap returns at once and
  // the loop runs as fast as it can.
  bool vsync = true;
};

class Window {
 public:
  enum class Opened {
    Yes,
    NoDisplay,  // no display answers; nothing was written
    Failed,     // one line on `err` says why
  };

  Window() = default;
  ~Window();  // the context, the window, then SDL itself
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Starts SDL's video, events and game controllers and opens the window
  // with a current GL context, multisampled where the GL is hardware. Once
  // only.
  Opened Open(const WindowSettings& settings, std::ostream& err);

  // The next pending event, if any. Mouse events that SDL makes up from
  // touches are dropped: the touches themselves are reported.
  bool PollEvent(WindowEvent& event);

  // The window's size in window units (the unit of event points).
  Vec2 Size() const;
  // Where a virtual screen of `virtualSize` shows inside the window, in
  // window units: the same box that Draw fills.
  Letterbox Box(Vec2 virtualSize) const { return Letterbox::Fit(Size(), virtualSize); }

  // Draws the scene into the window's back buffer, letterboxed, with the
  // overlay lines (may be empty) top-left; Present shows it.
  void Draw(Renderer& renderer, const Scene& scene, const std::vector<std::string>& overlay);
  void Present();

  void ShowCursor(bool shown);
  bool vsync() const { return vsync_; }
  // Whether the GL draws on the CPU (no multisampling then).
  bool softwareGl() const { return software_; }

  // Fills the display the window is on, or goes back to the window it was.
  // False, with the window left as it is, when the display refuses.
  bool SetFullscreen(bool fullscreen);
  bool fullscreen() const;
  // The window's icon: `width` x `height` pixels, RGBA rows from the top.
  void SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba);

  // Wall-clock seconds since the window opened.
  double Now() const;
  // Sleeps for about `ms` milliseconds (whole milliseconds, rounded down).
  static void Sleep(double ms);

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlStarted_ = false;
  bool vsync_ = false;
  bool software_ = false;
  std::uint64_t opened_ = 0;
};

}  // namespace platform::backend
