#include "app/WindowRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Dump.h"
#include "app/PlayClock.h"
#include "app/RecordWriter.h"
#include "app/ReplayRecorder.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/Session.h"
#include "app/StopSignals.h"
#include "app/WindowPointer.h"
#include "audio/AudioManager.h"
#include "content/ControlButtons.h"
#include "content/GameIcon.h"
#include "platform/Audio.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Services.h"
#include "platform/backend/OpenAlAudio.h"
#include "platform/backend/Renderer.h"
#include "platform/backend/Screenshot.h"
#include "platform/backend/SdlHaptics.h"
#include "platform/backend/Window.h"

namespace fenceline {

namespace {

using platform::Vec2;
using platform::backend::Renderer;
using platform::backend::Window;
using platform::backend::WindowEvent;

bool HasValue(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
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

// Keys that stand for an on-screen button tap it: a press and a release
// at its centre, handed to the game as a finger's would be, so that a
// recording of the session carries them as the taps they are. While the
// bot plays only the sound switch is the watcher's: a restart or a hint
// would spoil the round the bot is drawing.
struct ButtonKey {
  const char* key;
  const char* button;
  bool whileBotPlays;
};
constexpr ButtonKey kButtonKeys[] = {
    {"R", content::kRestartButton, false},
    {"M", content::kSoundButton, true},
    {"H", content::kHintButton, false},
};

class WindowRun {
 public:
  WindowRun(const LaunchOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), showOverlay_(options.overlay) {}
  ~WindowRun() {
    bot_.reset();      // it watches the session's log
    session_.reset();  // sound and haptics go before the window and SDL do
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
    if (!options_.recordPath.empty()) {
      recordFile_.open(options_.recordPath, std::ios::binary | std::ios::trunc);
      if (!recordFile_) {
        err_ << "fenceline: cannot write the recording " << options_.recordPath << "\n";
        return 2;
      }
    }
    // From here on SIGINT and SIGTERM close the window as its close button
    // does, the first milliseconds included (SDL's own handlers come later,
    // and only where none is set).
    StopSignals::Install();
    if (StopSignals::Pending()) return 0;
    // A screenshot run goes as fast as it can; a played one waits for the display.
    const platform::backend::WindowSettings settings{
        .title = "Fenceline", .minWidth = 135, .minHeight = 240, .vsync = options_.screenshotPath.empty()};
    switch (window_.Open(settings, err_)) {
      case Window::Opened::Yes: {
        const content::IconImage icon = content::GameIcon();
        window_.SetIcon(icon.width, icon.height, icon.rgba);
        break;
      }
      case Window::Opened::NoDisplay:
        err_ << "fenceline: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                "use --headless --script FILE to run without one\n";
        return 2;
      case Window::Opened::Failed:
        return 2;
    }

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
    writer_ = std::make_unique<RecordWriter>(options_.log ? out_ : quiet_, session_->scene().clock());
    AttachRecords(*session_, *writer_);
    session_->Start();
    playClock_ = PlayClock(session_->scene().clock().step());
    if (recordFile_.is_open()) {
      recorder_ = std::make_unique<ReplayRecorder>(recordFile_, session_->scene().clock());
      recorder_->Begin(options_);
    }
    if (options_.autoplay) {
      bot_ = std::make_unique<AutoPlayer>(
          session_->scene(),
          AutoPlayer::Options{.mix = options_.autoplayMix,
                              .seed = options_.seed,
                              .rounds = options_.rounds,
                              .taps = options_.autoplayTaps,
                              .deliver = [this](platform::PointerKind kind, Vec2 at) { Deliver(kind, at); }});
    }

    try {
      if (!options_.scriptPath.empty()) {
        ScriptPlayer player(script, *session_, *writer_);
        playClock_.Start(window_.Now());
        const int rc = player.Run([this] { ScriptedFrame(); }, err_);
        if (rc != 0 || options_.screenshotPath.empty()) return Finish(rc);
        for (;;) ScriptedFrame();  // on to the screenshot's time, no more input
      }
      if (!options_.screenshotPath.empty()) {
        for (;;) ScriptedFrame();
      }
      Interactive();
    } catch (const EndRun& end) {
      return Finish(end.code);
    }
    return Finish(0);
  }

 private:
  // The session is over: the bot's account of its rounds, the recording's
  // last steps, every record out.
  int Finish(int code) {
    if (bot_) {
      for (const std::string& line : bot_->Summary()) session_->services().log.Write(line);
      if (bot_->stalled()) {
        err_ << "fenceline: autoplay stopped after " << bot_->played().size() << " rounds: the game took no touches\n";
      }
    }
    if (recorder_) {
      recorder_->End();
      if (recorder_->failed()) err_ << "fenceline: the recording " << options_.recordPath << " could not be written\n";
    }
    writer_->Flush();
    return code;
  }

  // ---- Frames ----

  // One fixed game step, then whatever the step's time asks for. The bot
  // looks at the game before each step, as it does headless, so that a
  // seed plays the same rounds in the window as without one.
  void Step() {
    platform::Scene& scene = session_->scene();
    const double t0 = window_.Now();
    if (bot_) {
      if (!bot_->pressing()) TapWaitingButtons();
      bot_->Frame();
    }
    scene.RunFrame();
    if (recorder_) recorder_->FrameRun();
    writer_->Flush();
    if (auto* audio = session_->services().audio.get()) audio->Update();
    stepMs_ = (window_.Now() - t0) * 1000.0;
    if (scene.cursorVisible() != cursorShown_) {
      cursorShown_ = scene.cursorVisible();
      window_.ShowCursor(cursorShown_);
    }
    const auto& clock = scene.clock();
    if (!options_.screenshotPath.empty() && clock.time() >= options_.screenshotAt - clock.step() * 1e-4) {
      throw EndRun{Capture() ? 0 : 2};
    }
    // A screenshot run ends with its picture, whatever the bot has done by then.
    if (bot_ && bot_->done() && options_.screenshotPath.empty()) throw EndRun{bot_->stalled() ? 1 : 0};
  }

  // A frame of a scripted or screenshot run: the script's input only, each
  // step drawn; a script plays in real time, a screenshot run flat out.
  void ScriptedFrame() {
    PumpEvents(false);
    while (playClock_.paused()) {
      StandStill();
      PumpEvents(false);
    }
    Step();
    DrawAndPresent();
    if (!options_.screenshotPath.empty()) return;
    const double due = static_cast<double>(session_->scene().clock().framesRun()) * session_->scene().clock().step();
    for (double played = playClock_.Played(window_.Now()); played < due; played = playClock_.Played(window_.Now())) {
      Window::Sleep(std::max(1.0, (due - played) * 1000.0 - 0.5));
    }
  }

  // The played game: the play clock turns real time into fixed steps, so
  // the game runs the same at any display rate, and stands still while the
  // window is away.
  void Interactive() {
    playClock_.Start(window_.Now());
    for (;;) {
      PumpEvents(true);
      if (playClock_.paused()) {
        StandStill();
        continue;
      }
      for (int steps = playClock_.TakeSteps(window_.Now()); steps > 0; --steps) Step();
      DrawAndPresent();
      if (!window_.vsync()) {
        const double wait = playClock_.UntilNextStep(window_.Now());
        if (wait > 0.002) Window::Sleep(wait * 1000.0);
      }
    }
  }

  // While the window is away no frame runs. A window still in view keeps
  // its still picture drawn (another window may have been over it).
  void StandStill() {
    if (!playClock_.minimised()) DrawAndPresent();
    Window::Sleep(50.0);
  }

  void DrawAndPresent() {
    const double t0 = window_.Now();
    window_.Draw(*renderer_, session_->scene(), OverlayLines());
    window_.Present();
    const double now = window_.Now();
    // With the swap: a software GL does most of its drawing there.
    drawMs_ = (now - t0) * 1000.0;
    if (lastPresent_ >= 0.0) {
      const double dt = now - lastPresent_;
      if (dt > 0.0) fps_ = fps_ <= 0.0 ? 1.0 / dt : fps_ * 0.95 + (1.0 / dt) * 0.05;
    }
    lastPresent_ = now;
    // Once a picture is up, one sound of the bank a frame is made ready, so
    // that no sound is synthesised when it first plays (the burst's frame
    // would stall on it).
    if (!soundsReady_ && AudioManager::instance) soundsReady_ = !AudioManager::instance->PrepareNextClip();
  }

  const std::vector<std::string>& OverlayLines() {
    overlay_.clear();
    if (!showOverlay_) return overlay_;
    const platform::Scene& scene = session_->scene();
    int figures = 0;
    scene.ForEachActive<platform::Animator>([&figures](const platform::Animator&) { ++figures; });
    overlay_.push_back(
        fmt::format("{:.0f} fps   frame {}   t {:.2f} s", fps_, scene.clock().frame(), scene.clock().time()));
    overlay_.push_back(fmt::format("step {:.2f} ms (physics + game)   draw + swap {:.2f} ms", stepMs_, drawMs_));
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

  // ---- Events ----

  // `live`: the player's pointer plays; in a scripted or screenshot run
  // only the script does, while the bot plays only the bot does, and the
  // window's keys still work.
  void PumpEvents(bool live) {
    if (StopSignals::Pending()) throw EndRun{0};  // SIGINT, SIGTERM: as the close button
    WindowEvent e;
    while (window_.PollEvent(e)) {
      // A screenshot is drawn off screen at full speed: it never pauses.
      if (options_.screenshotPath.empty() && playClock_.Handle(e, window_.Now())) PauseChanged();
      switch (e.kind) {
        case WindowEvent::Kind::Quit:
          throw EndRun{0};
        case WindowEvent::Kind::KeyDown:
          OnKey(e);
          break;
        case WindowEvent::Kind::ControllersChanged:
          rumble_.Refresh();
          break;
        default:
          if (live && !bot_) pointer_.Handle(e, window_.Box(session_->scene().screenSize()));
          break;
      }
    }
  }

  // Held keys repeat; every key here acts once a press.
  void OnKey(const WindowEvent& e) {
    if (e.repeat) return;
    if (e.key == "Escape") throw EndRun{0};
    if (e.key == "F3") showOverlay_ = !showOverlay_;
    if (e.key == "F11") ToggleFullscreen();
    if (e.key == "F9") DumpNow();
    for (const ButtonKey& k : kButtonKeys) {
      if (e.key != k.key) continue;
      if (!bot_) {
        // A tap is a press of its own: a swipe in progress ends first, as
        // a restart would replace the board under it.
        pointer_.LetGo(window_.Box(session_->scene().screenSize()));
        TapButton(k);
      } else if (k.whileBotPlays) {
        waitingTaps_.push_back(&k);  // between the bot's strokes
      }
    }
  }

  void TapWaitingButtons() {
    for (const ButtonKey* k : waitingTaps_) TapButton(*k);
    waitingTaps_.clear();
  }

  // Nothing happens where the button would not take a finger's press
  // (hidden, switched off, or absent from this pack's scene).
  void TapButton(const ButtonKey& k) {
    platform::Object* o = session_->scene().Find(k.button);
    auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
    const Vec2 at{o ? o->position().x : 0.0f, o ? o->position().y : 0.0f};
    if (!button || !button->AcceptsPress(at)) return;
    if (recorder_) recorder_->Note(fmt::format("key {}: a tap on {}", k.key, k.button));
    Deliver(platform::PointerKind::Down, at);
    Deliver(platform::PointerKind::Up, at);
    Deliver(platform::PointerKind::EndDrag, at);
  }

  // Every pointer event the game is handed goes through here: the
  // recording sees it first, so that one whose handling brings the game
  // down is in the file.
  void Deliver(platform::PointerKind kind, Vec2 screen) {
    if (recorder_) recorder_->Pointer(kind, screen);
    session_->scene().DeliverPointer(kind, screen);
  }

  // F9: the game's state now, as a script's `dump` writes it; the
  // recording takes a `dump` at the same point, so a replay can be held
  // against the session there.
  void DumpNow() {
    writer_->Write("DUMP", DumpState(*session_).dump());
    writer_->Flush();
    if (recorder_) recorder_->Dump();
  }

  void ToggleFullscreen() {
    const bool wanted = !window_.fullscreen();
    if (!window_.SetFullscreen(wanted)) {
      err_ << "fenceline: the display would not " << (wanted ? "go full screen" : "leave full screen") << "\n";
      return;
    }
    session_->services().log.Record("WINDOW", wanted ? "Fullscreen on" : "Fullscreen off");
  }

  // The game stands still while the window is away, its sounds held too.
  void PauseChanged() {
    const bool paused = playClock_.paused();
    if (auto* audio = session_->services().audio.get()) audio->SetPaused(paused);
    session_->services().log.Record("WINDOW", paused ? "Paused" : "Resumed");
    writer_->Flush();  // no frame will flush it while the window is away
    if (recorder_) {
      recorder_->Note(paused ? "the window went away: no steps ran until it was back" : "the window is back");
    }
  }

  const LaunchOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  // Declared in the order they may be needed by each other: the session
  // (sound, haptics, log sinks) goes first, the window and SDL last.
  Window window_;
  platform::backend::SdlHaptics rumble_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TracedHaptics> traced_;
  platform::Haptics* haptics_ = nullptr;
  std::ostream quiet_{nullptr};           // without --log the console stays quiet: records go nowhere
  std::unique_ptr<RecordWriter> writer_;  // writes to out_ or quiet_, so it goes first
  std::unique_ptr<Session> session_;
  std::ofstream recordFile_;
  std::unique_ptr<ReplayRecorder> recorder_;  // writes to recordFile_
  std::unique_ptr<AutoPlayer> bot_;
  std::vector<const ButtonKey*> waitingTaps_;  // keys pressed while the bot plays: tapped between its strokes
  WindowPointer pointer_{[this](platform::PointerKind kind, Vec2 screen) { Deliver(kind, screen); }};
  bool cursorShown_ = true;

  PlayClock playClock_{1.0 / 60.0};  // given the scene's step once the session exists
  double lastPresent_ = -1.0;
  double fps_ = 0.0, stepMs_ = 0.0, drawMs_ = 0.0;
  bool showOverlay_ = false;
  bool soundsReady_ = false;
  std::vector<std::string> overlay_;
};

}  // namespace

int RunWindow(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  WindowRun run(options, out, err);
  return run.Run();
}

}  // namespace fenceline
