/*
 * Opens an SDL window with an OpenGL 3.3 context and turns SDL's event queue into plain
 * WindowEvent values. Open must succeed before the other window calls, since they use window_
 * unchecked and Draw needs the current context. A frame then goes through PollEvent until it
 * returns false, Draw into the back buffer, and Present to swap it. Event points and Size are in
 * window units while Draw works in drawable pixels, and the two differ on a high-DPI display. An
 * Open that fails midway leaves what it made to the destructor.
 */
#include "platform/backend/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace platform::backend {

namespace {

// An empty variable counts as unset, so DISPLAY="" goes on to the Wayland test.
bool HasValue(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL 2.26 quietly falls back to its offscreen driver when no display
// answers, which would show nothing and say nothing; name the driver.
bool ChooseVideoDriver() {
  if (HasValue("SDL_VIDEODRIVER")) return true;  // the user's explicit choice
  // X11 is tested first, so a Wayland session that also sets DISPLAY gets the x11 driver.
  if (HasValue("DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  } else if (HasValue("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  } else {
    return false;
  }
  return true;
}

// A renderer that draws on the CPU: there, 4x multisampling costs more
// than the rest of a frame (measured: see docs/performance.md), and the
// figures and everything flat smooth their own edges anyway.
bool IsSoftware(const char* renderer) {
  // glGetString gives null when it fails; that counts as software, so Open keeps the plain window
  // it already has.
  if (!renderer) return true;
  const std::string r = renderer;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"}) {
    // A substring match, because drivers add details to the name: "llvmpipe (LLVM 15.0, 256 bits)"
    // still matches.
    if (r.find(name) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// The context goes before its window, and both before SDL_Quit shuts down the video system they
// belong to. Each step has its own guard because Open can stop after any of them.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

Window::Opened Window::Open(const WindowSettings& settings, std::ostream& err) {
  if (!ChooseVideoDriver()) return Opened::NoDisplay;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    err << "fenceline: cannot open the display: " << SDL_GetError() << "\n";
    return Opened::Failed;
  }
  // Set only after SDL_Init succeeded, so the destructor calls SDL_Quit just when there is
  // something to shut down.
  sdlStarted_ = true;
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // rumble is a nicety: no controller support is fine

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before create runs.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Makes window and context together or neither: if the context fails, the window is destroyed
  // and both members are null again, ready for another try with a different sample count.
  auto create = [&](int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) return true;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  };
  // First without multisampling, to learn what draws; a hardware GL then
  // gets the window again with 4x multisampling, where it is nearly free.
  if (create(0)) {
    // Needs a current context; SDL_GL_CreateContext has just made the new one current.
    software_ = IsSoftware(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!software_) {
      SDL_GL_DeleteContext(context_);
      SDL_DestroyWindow(window_);
      // Must be cleared before create runs again: create judges success by context_ even when no
      // window was made, so a stale handle would pass for a new context.
      context_ = nullptr;
      window_ = nullptr;
      // If 4x multisampling is refused, the plain window that worked before is made again. Should
      // that fail too, both members are null and the check below reports it.
      if (!create(4)) create(0);
    }
  }
  if (!window_ || !context_) {
    err << "fenceline: cannot open an OpenGL 3.3 window: " << SDL_GetError() << "\n";
    return Opened::Failed;
  }
  if (settings.minWidth > 0 && settings.minHeight > 0) {
    SDL_SetWindowMinimumSize(window_, settings.minWidth, settings.minHeight);
  }
  // epoxy codes the version as major * 10 + minor: 3.3 is 33, and 2.1 comes as 21, which the
  // message splits into 21 / 10 = 2 and 21 % 10 = 1.
  if (epoxy_gl_version() < 33) {
    err << "fenceline: the display offers OpenGL " << epoxy_gl_version() / 10 << "." << epoxy_gl_version() % 10
        << ", the game needs 3.3\n";
    return Opened::Failed;
  }
  if (settings.vsync) {
    // Interval -1 asks for adaptive sync, where a late frame swaps at once; drivers without it
    // refuse, and plain sync (1) is tried. vsync_ stays false if both are refused, so vsync()
    // tells what was granted, not what was asked for.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  // The zero point of Now, taken last so that the time spent opening is not counted.
  opened_ = SDL_GetPerformanceCounter();
  return Opened::Yes;
}

// Skips events of no interest inside the loop, so false means that SDL's queue is empty, not that
// one event was ignored.
bool Window::PollEvent(WindowEvent& out) {
  using Kind = WindowEvent::Kind;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Clears what an earlier event left, such as a key name or a finger id, since each case fills
    // only its own fields.
    out = WindowEvent{};
    switch (e.type) {
      case SDL_QUIT:
        out.kind = Kind::Quit;
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
        out.key = SDL_GetKeyName(e.key.keysym.sym);
        out.repeat = e.key.repeat != 0;
        return true;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        out.kind = Kind::ControllersChanged;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // This break leaves the switch, not the loop: the made-up event is dropped and the next
        // one is fetched.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
        out.button = e.button.button;
        out.point = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        return true;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.kind = Kind::MouseMove;
        out.point = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        return true;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        out.kind = e.type == SDL_FINGERDOWN ? Kind::FingerDown
                   : e.type == SDL_FINGERUP ? Kind::FingerUp
                                            : Kind::FingerMove;
        out.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
        const Vec2 size = Size();  // touches come normalised to the window
        // In a window 540 wide, a touch at x = 0.5 becomes 270, the same unit as mouse points.
        out.point = {e.tfinger.x * size.x, e.tfinger.y * size.y};
        return true;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.kind = Kind::FocusLost;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          // SIZE_CHANGED follows every change of size, including those the program makes itself;
          // SDL's RESIZED event would miss the latter.
          out.kind = Kind::FocusGained;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          out.kind = Kind::Resized;
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          out.kind = Kind::Minimized;
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          out.kind = Kind::Restored;
        } else {
          break;
        }
        return true;
      default:
        break;
    }
  }
  return false;
}

Vec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::Draw(Renderer& renderer, const Scene& scene, const std::vector<std::string>& overlay) {
  int fw = 0, fh = 0;
  SDL_GL_GetDrawableSize(window_, &fw, &fh);
  // The box in drawable pixels, turned to GL's bottom-left origin.
  const Letterbox box = Letterbox::Fit(Vec2(static_cast<float>(fw), static_cast<float>(fh)), scene.screenSize());
  // The box's y counts down from the top, GL's up from the bottom. With fh = 1000, box.y = 100 and
  // a height of 700, the viewport starts at 1000 - 100 - 700 = 200.
  const Viewport vp{static_cast<int>(std::lround(box.x)),
                    static_cast<int>(std::lround(static_cast<float>(fh) - box.y - box.height)),
                    static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  renderer.Draw(scene, vp, fw, fh, overlay);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::ShowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

bool Window::SetFullscreen(bool fullscreen) {
  // The desktop's own mode: no mode switch, the letterbox does the rest.
  return SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::fullscreen() const {
  // SDL's desktop flag contains the plain fullscreen bit, so the test is for any shared bit and
  // not for equality.
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Four bytes a pixel: a 32 x 32 icon needs 4096. The cast comes first so that the product is
  // computed in size_t and not in int. Bad sizes or short data leave the icon as it was.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
  // SDL copies the pixels; the surface only lends them for the call.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

double Window::Now() const {
  // The ticks are subtracted as integers before the conversion to double, so a large counter value
  // costs no precision.
  return static_cast<double>(SDL_GetPerformanceCounter() - opened_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double ms) { SDL_Delay(static_cast<Uint32>(ms)); }

}  // namespace platform::backend
