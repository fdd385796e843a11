#include "platform/backend/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/Session.h"
#include "app/StopSignals.h"
#include "platform/Audio.h"
#include "platform/Render.h"
#include "platform/Services.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/OpenAlAudio.h"
#include "platform/backend/Renderer.h"
#include "platform/backend/Screenshot.h"
#include "platform/backend/SdlHaptics.h"

namespace fenceline {

namespace {

using platform::Vec2;
using platform::backend::Letterbox;
using platform::backend::Renderer;
using platform::backend::Viewport;

bool HasValue(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL 2.26 quietly falls back to its offscreen driver when no display
// answers, which would show nothing and say nothing; name the driver.
bool ChooseVideoDriver(std::ostream& err) {
  if (HasValue("SDL_VIDEODRIVER")) return true;  // the user's explicit choice
  if (HasValue("DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  } else if (HasValue("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  } else {
    err << "fenceline: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
           "use --headless --script FILE to run without one\n";
    return false;
  }
  return true;
}

// Where the settings store lives when no --settings is given.
std::optional<std::string> DefaultSettingsPath() {
  std::filesystem::path dir;
  if (HasValue("XDG_CONFIG_HOME")) {
    dir = std::getenv("XDG_CONFIG_HOME");
  } else if (HasValue("HOME")) {
    dir = std::filesystem::path(std::getenv("HOME")) / ".config";
  } else {
    return std::nullopt;
  }
  dir /= "fenceline";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return std::nullopt;  // the store then lives in memory
  return (dir / "settings.json").string();
}

// Haptics that also leave a "HAPTIC" record when the run traces them.
class TracedHaptics final : public platform::Haptics {
 public:
  TracedHaptics(platform::backend::SdlHaptics& rumble, platform::Log* log) : rumble_(rumble), log_(log) {}
  void LightImpact() override {
    rumble_.LightImpact();
    if (log_) log_->Record("HAPTIC", "LightImpact");
  }

 private:
  platform::backend::SdlHaptics& rumble_;
  platform::Log* log_;
};

// Forwards to the real haptics object owned by the window run.
class HapticsProxy final : public platform::Haptics {
 public:
  explicit HapticsProxy(platform::Haptics*& target) : target_(target) {}
  void LightImpact() override {
    if (target_) target_->LightImpact();
  }

 private:
  platform::Haptics*& target_;
};

struct EndRun {
  int code;
};

class WindowRun {
 public:
  WindowRun(const LaunchOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), showOverlay_(options.overlay) {}
  ~WindowRun() {
    session_.reset();  // sound and haptics go before SDL does
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    rumble_.Close();
    SDL_Quit();
  }

  int Run() {
    Script script;
    if (!options_.scriptPath.empty()) {
      std::string error;
      if (!LoadScript(options_.scriptPath, script, error)) {
        err_ << error << "\n";
        return 2;
      }
    }
    if (!ChooseVideoDriver(err_)) return 2;
    if (StopSignals::Pending()) return 0;           // asked to end before there was a window
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // StopSignals has them from the start
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      err_ << "fenceline: cannot open the display: " << SDL_GetError() << "\n";
      return 2;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // rumble is a nicety: no controller support is fine
    if (!OpenWindow()) return 2;

    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Init(err_, err_)) return 2;

    rumble_.Refresh();
    LaunchOptions sessionOptions = options_;
    if (!sessionOptions.settingsPath) sessionOptions.settingsPath = DefaultSettingsPath();
    session_ = std::make_unique<Session>(sessionOptions, err_, platform::backend::OpenAlAudioDevice::Open(err_),
                                         std::make_unique<HapticsProxy>(haptics_));
    platform::Services& services = session_->services();
    traced_ = std::make_unique<TracedHaptics>(rumble_, options_.traceHaptics ? &services.log : nullptr);
    haptics_ = traced_.get();
    writer_ = std::make_unique<RecordWriter>(out_, session_->scene().clock());
    AttachRecords(*session_, *writer_);
    session_->Start();

    try {
      if (!options_.scriptPath.empty()) {
        ScriptPlayer player(script, *session_, *writer_);
        wallStart_ = SDL_GetPerformanceCounter();
        const int rc = player.Run([this] { ScriptedFrame(); }, err_);
        if (rc != 0 || options_.screenshotPath.empty()) {
          writer_->Flush();
          return rc;
        }
        for (;;) ScriptedFrame();  // on to the screenshot's time, no more input
      }
      if (!options_.screenshotPath.empty()) {
        for (;;) ScriptedFrame();
      }
      Interactive();
    } catch (const EndRun& end) {
      writer_->Flush();
      return end.code;
    }
    writer_->Flush();
    return 0;
  }

 private:
  bool OpenWindow() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    for (int samples : {4, 0}) {  // smooth edges where the driver offers them
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
      window_ = SDL_CreateWindow("Fenceline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
      if (window_) context_ = SDL_GL_CreateContext(window_);
      if (context_) break;
      if (window_) SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (!window_ || !context_) {
      err_ << "fenceline: cannot open an OpenGL 3.3 window: " << SDL_GetError() << "\n";
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 135, 240);
    if (epoxy_gl_version() < 33) {
      err_ << "fenceline: the display offers OpenGL " << epoxy_gl_version() / 10 << "." << epoxy_gl_version() % 10
           << ", the game needs 3.3\n";
      return false;
    }
    // A screenshot run goes as fast as it can; a played one waits for the display.
    if (!options_.screenshotPath.empty()) {
      SDL_GL_SetSwapInterval(0);
    } else {
      vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    }
    return true;
  }

  // ---- Frames ----

  // One fixed game step, then whatever the step's time asks for.
  void Step() {
    platform::Scene& scene = session_->scene();
    const Uint64 t0 = SDL_GetPerformanceCounter();
    scene.RunFrame();
    writer_->Flush();
    if (auto* audio = session_->services().audio.get()) audio->Update();
    stepMs_ = Seconds(t0, SDL_GetPerformanceCounter()) * 1000.0;
    if (scene.cursorVisible() != cursorShown_) {
      cursorShown_ = scene.cursorVisible();
      SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    const auto& clock = scene.clock();
    if (!options_.screenshotPath.empty() && clock.time() >= options_.screenshotAt - clock.step() * 1e-4) {
      throw EndRun{Capture() ? 0 : 2};
    }
  }

  // A frame of a scripted or screenshot run: the script's input only, each
  // step drawn; a script plays in real time, a screenshot run flat out.
  void ScriptedFrame() {
    PumpEvents(false);
    Step();
    DrawAndPresent();
    if (!options_.screenshotPath.empty()) return;
    const double due = static_cast<double>(session_->scene().clock().framesRun()) * session_->scene().clock().step();
    for (double now = Seconds(wallStart_, SDL_GetPerformanceCounter()); now < due;
         now = Seconds(wallStart_, SDL_GetPerformanceCounter())) {
      SDL_Delay(static_cast<Uint32>(std::max(1.0, (due - now) * 1000.0 - 0.5)));
    }
  }

  // The played game: real time feeds an accumulator that is spent in fixed
  // steps, so the game runs the same at any display rate.
  void Interactive() {
    const double step = session_->scene().clock().step();
    double banked = step;  // frame 0 runs at once
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
      PumpEvents(true);
      const Uint64 now = SDL_GetPerformanceCounter();
      banked += std::min(Seconds(last, now), 0.25);  // a stall (window dragged) is not caught up
      last = now;
      int steps = 0;
      while (banked >= step - 1e-9 && steps < 8) {
        Step();
        banked -= step;
        ++steps;
      }
      if (steps == 8) banked = 0.0;
      DrawAndPresent();
      if (!vsync_) {
        const double wait = step - banked - Seconds(now, SDL_GetPerformanceCounter());
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
      }
    }
  }

  static double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

  Letterbox WindowBox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(Vec2(static_cast<float>(w), static_cast<float>(h)), session_->scene().screenSize());
  }

  void DrawAndPresent() {
    int fw = 0, fh = 0;
    SDL_GL_GetDrawableSize(window_, &fw, &fh);
    const Letterbox box =
        Letterbox::Fit(Vec2(static_cast<float>(fw), static_cast<float>(fh)), session_->scene().screenSize());
    const Viewport vp{static_cast<int>(std::lround(box.x)),
                      static_cast<int>(std::lround(static_cast<float>(fh) - box.y - box.height)),
                      static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
    const Uint64 t0 = SDL_GetPerformanceCounter();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_->Draw(session_->scene(), vp, fw, fh, OverlayLines());
    drawMs_ = Seconds(t0, SDL_GetPerformanceCounter()) * 1000.0;
    SDL_GL_SwapWindow(window_);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0) {
      const double dt = Seconds(lastPresent_, now);
      if (dt > 0.0) fps_ = fps_ <= 0.0 ? 1.0 / dt : fps_ * 0.95 + (1.0 / dt) * 0.05;
    }
    lastPresent_ = now;
  }

  const std::vector<std::string>& OverlayLines() {
    overlay_.clear();
    if (!showOverlay_) return overlay_;
    const platform::Scene& scene = session_->scene();
    int figures = 0;
    scene.ForEachActive<platform::Animator>([&figures](const platform::Animator&) { ++figures; });
    overlay_.push_back(
        fmt::format("{:.0f} fps   frame {}   t {:.2f} s", fps_, scene.clock().frame(), scene.clock().time()));
    overlay_.push_back(fmt::format("step {:.2f} ms (physics + game)   draw {:.2f} ms", stepMs_, drawMs_));
    overlay_.push_back(fmt::format("figures {}   bodies {}   objects {}", figures,
                                   session_->scene().physics().bodyCount(), scene.objectCount()));
    return overlay_;
  }

  // ---- Screenshot ----

  bool Capture() {
    const Vec2 screen = session_->scene().screenSize();
    platform::backend::OffscreenFrame frame(static_cast<int>(std::lround(screen.x)),
                                            static_cast<int>(std::lround(screen.y)));
    std::vector<unsigned char> pixels;
    if (!frame.Render(*renderer_, session_->scene(), pixels, OverlayLines())) {
      err_ << "fenceline: cannot draw the screenshot off screen\n";
      return false;
    }
    if (!platform::backend::WritePng(options_.screenshotPath, frame.width(), frame.height(), pixels)) {
      err_ << "fenceline: cannot write the screenshot " << options_.screenshotPath << "\n";
      return false;
    }
    return true;
  }

  // ---- Input ----

  void Pointer(platform::PointerKind kind, Vec2 windowPoint) {
    session_->scene().DeliverPointer(kind, WindowBox().ToScreen(windowPoint));
  }

  void PumpEvents(bool live) {
    using platform::PointerKind;
    if (StopSignals::Pending()) throw EndRun{0};  // SIGINT, SIGTERM: as the close button
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          throw EndRun{0};
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) showOverlay_ = !showOverlay_;
          if (e.key.keysym.sym == SDLK_ESCAPE) throw EndRun{0};
          break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
          rumble_.Refresh();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (!live || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
              pressed_ != Press::None)
            break;
          {
            const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (!WindowBox().Contains(p)) break;  // a press on the bars is no press
            pressed_ = Press::Mouse;
            Pointer(PointerKind::Down, p);
          }
          break;
        case SDL_MOUSEMOTION:
          if (live && pressed_ == Press::Mouse && e.motion.which != SDL_TOUCH_MOUSEID) {
            Pointer(PointerKind::Drag, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (live && pressed_ == Press::Mouse && e.button.button == SDL_BUTTON_LEFT &&
              e.button.which != SDL_TOUCH_MOUSEID) {
            Release({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
          }
          break;
        case SDL_FINGERDOWN:
          if (!live || pressed_ != Press::None) break;
          {
            const Vec2 p = FingerPoint(e.tfinger.x, e.tfinger.y);
            if (!WindowBox().Contains(p)) break;
            pressed_ = Press::Finger;
            finger_ = e.tfinger.fingerId;
            Pointer(PointerKind::Down, p);
          }
          break;
        case SDL_FINGERMOTION:
          if (live && pressed_ == Press::Finger && e.tfinger.fingerId == finger_) {
            Pointer(PointerKind::Drag, FingerPoint(e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_FINGERUP:
          if (live && pressed_ == Press::Finger && e.tfinger.fingerId == finger_) {
            Release(FingerPoint(e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_WINDOWEVENT:
          // A press that leaves with the focus is let go where it was.
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressed_ != Press::None) Release(lastPoint_);
          break;
        default:
          break;
      }
      if (e.type == SDL_MOUSEMOTION) lastPoint_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    }
  }

  void Release(Vec2 p) {
    pressed_ = Press::None;
    Pointer(platform::PointerKind::Up, p);
    Pointer(platform::PointerKind::EndDrag, p);
  }

  Vec2 FingerPoint(float nx, float ny) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 p{nx * static_cast<float>(w), ny * static_cast<float>(h)};
    lastPoint_ = p;
    return p;
  }

  enum class Press { None, Mouse, Finger };

  const LaunchOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  std::unique_ptr<Renderer> renderer_;
  platform::backend::SdlHaptics rumble_;
  std::unique_ptr<TracedHaptics> traced_;
  platform::Haptics* haptics_ = nullptr;
  std::unique_ptr<Session> session_;
  std::unique_ptr<RecordWriter> writer_;

  Press pressed_ = Press::None;
  SDL_FingerID finger_ = 0;
  Vec2 lastPoint_{0.0f};
  bool cursorShown_ = true;

  Uint64 wallStart_ = 0;
  Uint64 lastPresent_ = 0;
  double fps_ = 0.0, stepMs_ = 0.0, drawMs_ = 0.0;
  bool showOverlay_ = false;
  std::vector<std::string> overlay_;
};

}  // namespace

int RunWindow(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  WindowRun run(options, out, err);
  return run.Run();
}

}  // namespace fenceline
