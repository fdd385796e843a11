// The window backend: letterboxing and particles (pure), the renderer on a
// real GL context, and the fenceline command's window runs.

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "board/FenceController.h"
#include "content/GameScene.h"
#include "content/packs/WalkersPack.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/Particles.h"
#include "platform/backend/Renderer.h"
#include "platform/backend/Screenshot.h"
#include "platform/backend/Window.h"
#include "state/Manager.h"
#include "support/ChildProcess.h"

namespace {

using platform::Vec2;
using platform::Vec3;
using platform::Vec4;
using platform::backend::Letterbox;

// ---- Letterboxing ----

TEST(Letterbox, MapsWindowPointsToTheVirtualScreen) {
  struct Case {
    Vec2 window;
    Vec2 point;     // window point, origin top-left
    Vec2 expected;  // virtual screen point, origin bottom-left
  };
  const Case cases[] = {
      {{540, 960}, {0, 0}, {0, 960}},                                                // same size: only y flips
      {{540, 960}, {540, 960}, {540, 0}},    {{1080, 960}, {270, 960}, {0, 0}},      // wide: bars left and right
      {{1080, 960}, {540, 480}, {270, 480}}, {{540, 1920}, {270, 480}, {270, 960}},  // tall: bars above and below
      {{270, 480}, {135, 120}, {270, 720}},                                          // half size
  };
  for (const Case& c : cases) {
    const Letterbox b = Letterbox::Fit(c.window, {540, 960});
    const Vec2 p = b.ToScreen(c.point);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.window.x << "x" << c.window.y;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.window.x << "x" << c.window.y;
  }
  const Letterbox wide = Letterbox::Fit({1080, 960}, {540, 960});
  EXPECT_FALSE(wide.Contains({100, 480}));  // on the left bar
  EXPECT_TRUE(wide.Contains({540, 480}));
}

// ---- Particles ----

TEST(Particles, AreAPureFunctionOfSettingsSeedAndAge) {
  using Kind = platform::ParticleEffect::Kind;
  for (Kind kind : {Kind::Confetti, Kind::Burst, Kind::Sparks}) {
    platform::backend::ParticleSettings s;
    s.kind = kind;
    s.count = 30;
    s.duration = 1.0f;
    std::vector<platform::backend::Particle> a, b, c;
    platform::backend::EvaluateParticles(s, 0.4, a);
    platform::backend::EvaluateParticles(s, 0.4, b);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    s.seed = 2;
    platform::backend::EvaluateParticles(s, 0.4, c);
    EXPECT_NE(a.front().position, c.front().position) << "another seed, another pattern";
    std::vector<platform::backend::Particle> later, done;
    platform::backend::EvaluateParticles(s, 0.8, later);
    EXPECT_LE(later.size(), c.size()) << "particles only ever die out";
    platform::backend::EvaluateParticles(s, 1.0, done);
    EXPECT_TRUE(done.empty()) << "nothing outlives the effect";
  }
}

// ---- The renderer on a GL context ----

class GlContext : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

struct Pixels {
  int width, height;
  std::vector<unsigned char> rgba;  // first row at the bottom: matches screen points
  std::array<int, 3> At(Vec3 screen) const {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    const unsigned char* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2]};
  }
};

TEST_F(GlContext, DrawsMeshesUiAndTextWhereTheCameraSeesThem) {
  platform::Services services;
  platform::Scene scene(services, {.screenSize = {270.0f, 480.0f}});
  platform::MeshRenderer* box = nullptr;
  platform::Text* text = nullptr;
  platform::Image* hidden = nullptr;
  scene.Build([&](platform::Scene& s) {
    auto& cam = s.CreateObject("Main Camera");
    cam.localPosition = {0.0f, 12.0f, 0.0f};
    cam.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    cam.AddComponent<platform::Camera>().backgroundColor = {0.9f, 0.9f, 0.9f, 1.0f};
    auto& b = s.CreateObject("Box");
    b.localPosition = {-2.0f, 0.0f, 2.0f};
    box = &b.AddComponent<platform::MeshRenderer>();
    box->size = {1.5f, 0.5f, 1.5f};
    box->material.color = {0.9f, 0.1f, 0.1f, 1.0f};
    auto& f = s.CreateObject("Figure");
    f.localPosition = {2.0f, 0.5f, -2.0f};
    auto& capsule = f.AddComponent<platform::MeshRenderer>();
    capsule.shape = platform::MeshShape::Capsule;
    capsule.size = {0.5f, 1.0f, 0.5f};
    capsule.material.color = {0.1f, 0.2f, 0.9f, 1.0f};
    f.AddComponent<platform::Animator>();
    auto& t = s.CreateObject("Caption");
    t.localPosition = {135.0f, 420.0f, 0.0f};
    text = &t.AddComponent<platform::Text>();
    text->text = "Well done";
    text->size = {260.0f, 50.0f};
    text->color = {0.0f, 0.0f, 0.0f, 1.0f};
    auto& h = s.CreateObject("Hidden");
    h.localPosition = {135.0f, 60.0f, 0.0f};
    hidden = &h.AddComponent<platform::Image>();
    hidden->color = {0.0f, 0.6f, 0.0f, 1.0f};
    hidden->alpha = 0.0f;  // faded out: must not show
  });
  scene.RunFrame();

  std::ostringstream err;
  platform::backend::Renderer renderer;
  ASSERT_TRUE(renderer.Init(err, err)) << err.str();
  platform::backend::OffscreenFrame frame(270, 480);
  ASSERT_TRUE(frame.ok());
  Pixels px{270, 480, {}};
  ASSERT_TRUE(frame.Render(renderer, scene, px.rgba));

  const platform::Camera& cam = *scene.mainCamera();
  const auto red = px.At(cam.WorldToScreenPoint({-2.0f, 0.25f, 2.0f}));
  EXPECT_GT(red[0], 150);
  EXPECT_LT(red[1], 80);
  const auto blue = px.At(cam.WorldToScreenPoint({2.0f, 1.0f, -2.0f}));
  EXPECT_GT(blue[2], 150);
  EXPECT_LT(blue[0], 80);
  const auto empty = px.At(cam.WorldToScreenPoint({2.0f, 0.0f, 3.0f}));
  EXPECT_EQ(empty, (std::array<int, 3>{230, 230, 230})) << "background where nothing stands";
  const auto faded = px.At({135.0f, 60.0f, 0.0f});
  EXPECT_EQ(faded, (std::array<int, 3>{230, 230, 230})) << "an image at alpha 0 draws nothing";

  int dark = 0;  // the caption's black letters
  for (int y = 400; y < 440; ++y) {
    for (int x = 20; x < 250; ++x) {
      if (px.At({float(x), float(y), 0.0f})[0] < 60) ++dark;
    }
  }
  EXPECT_GT(dark, 150) << "the caption is drawn";

  // Switched off, the box leaves the background; faded in, the image shows.
  box->SetEnabled(false);
  hidden->alpha = 1.0f;
  ASSERT_TRUE(frame.Render(renderer, scene, px.rgba));
  EXPECT_EQ(px.At(cam.WorldToScreenPoint({-2.0f, 0.25f, 2.0f})), (std::array<int, 3>{230, 230, 230}));
  EXPECT_GT(px.At({135.0f, 60.0f, 0.0f})[1], 120);
}

// ---- The window's events ----

// What SDL delivers, as the loop sees it: points in window units, keys by
// name, and no mouse events made up from touches.
TEST(Window, ReportsInputInWindowUnitsAndDropsMouseEventsMadeFromTouches) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display";
  using platform::backend::WindowEvent;
  using Kind = WindowEvent::Kind;
  platform::backend::Window window;
  std::ostringstream err;
  ASSERT_EQ(window.Open({.title = "events", .width = 540, .height = 960, .vsync = false}, err),
            platform::backend::Window::Opened::Yes)
      << err.str();
  WindowEvent e;
  while (window.PollEvent(e)) {
  }  // what the window manager said about the new window

  std::vector<SDL_Event> pushed;
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.x = 5;
  pushed.push_back(ev);
  ev.button.which = 0;
  ev.button.x = 10;
  ev.button.y = 20;
  pushed.push_back(ev);
  ev = {};
  ev.type = SDL_FINGERMOTION;
  ev.tfinger.fingerId = 4;
  ev.tfinger.x = 0.5f;
  ev.tfinger.y = 0.25f;
  pushed.push_back(ev);
  for (SDL_Keycode key : {SDLK_F3, SDLK_ESCAPE, SDLK_h}) {
    ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    ev.key.repeat = key == SDLK_h;
    pushed.push_back(ev);
  }
  ev = {};
  ev.type = SDL_QUIT;
  pushed.push_back(ev);
  for (SDL_Event& p : pushed) ASSERT_EQ(SDL_PushEvent(&p), 1) << SDL_GetError();

  std::vector<WindowEvent> got;
  while (window.PollEvent(e)) {
    // The X server may still be telling of the window's mapping and focus.
    if (e.kind != Kind::FocusGained && e.kind != Kind::FocusLost && e.kind != Kind::Resized) got.push_back(e);
  }
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].kind, Kind::MouseDown);
  EXPECT_EQ(got[0].button, WindowEvent::kLeftButton);
  EXPECT_EQ(got[0].point, Vec2(10, 20));
  EXPECT_EQ(got[1].kind, Kind::FingerMove);
  EXPECT_EQ(got[1].finger, 4);
  EXPECT_EQ(got[1].point, Vec2(270, 240)) << "touches come normalised; the loop gets window units";
  EXPECT_EQ(got[2].key, "F3");
  EXPECT_EQ(got[3].key, "Escape");
  EXPECT_EQ(got[4].key, "H");
  EXPECT_TRUE(got[4].repeat);
  EXPECT_EQ(got[5].kind, Kind::Quit);
}

// ---- The fenceline command ----

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct Outcome {
  int status;
  std::string err;
  std::string out;
};

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Other checkouts may run these tests at the same time: every scratch
// file and folder carries the process id.
std::string Own(const std::string& name) { return "fenceline-window-" + name + "-" + std::to_string(getpid()); }

Outcome RunCommand(const std::string& command) {
  const auto tmp = std::filesystem::temp_directory_path();
  const auto errFile = tmp / Own("err.txt"), outFile = tmp / Own("out.txt");
  const int raw = std::system((command + " 2>" + errFile.string() + " >" + outFile.string()).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(errFile), Slurp(outFile)};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A scratch folder of the test's own, which is also the run's config home.
std::filesystem::path Scratch(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / Own(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The game as a player's launch makes it: sound on the null device, the
// settings store in the scratch folder, on this test's X server.
std::string Launch(const std::filesystem::path& dir) {
  // This binary already runs under an X server; a second xvfb-run of its
  // own only races the first for a display number on a busy machine.
  const std::string server = std::getenv("DISPLAY") ? "" : "xvfb-run -a ";
  return "ALSOFT_DRIVERS=null XDG_CONFIG_HOME=" + dir.string() + " " + server + FENCELINE_BINARY;
}

TEST(Command, WritesAScreenshotOfAScriptedRun) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing";
  const auto dir = std::filesystem::temp_directory_path() / "fenceline-window-test";
  std::filesystem::create_directories(dir);
  const auto script = dir / "tap.txt", png = dir / "out.png";
  std::filesystem::remove(png);
  std::ofstream(script)
      << "# a tap in the middle of the board\nwait 0.3\ndown 270 480\ndrag 280 520\nup 280 520\nwait 0.2\n";
  const Outcome o =
      RunCommand(Launch(dir) + " --script " + script.string() + " --screenshot " + png.string() + " --at 1.0");
  ASSERT_EQ(o.status, 0) << o.err;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr) << "no readable PNG";
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  std::set<int> colours;
  for (int i = 0; i < w * h; i += 97) colours.insert(data[i * 3] << 16 | data[i * 3 + 1] << 8 | data[i * 3 + 2]);
  // The middle of the screen is board, not the background of the corner.
  const unsigned char* mid = data + ((h / 2) * w + w / 2) * 3;
  const unsigned char* corner = data + (4 * w + 4) * 3;
  const int apart = std::abs(mid[0] - corner[0]) + std::abs(mid[1] - corner[1]) + std::abs(mid[2] - corner[2]);
  stbi_image_free(data);
  EXPECT_GT(colours.size(), 8u) << "the picture shows hardly anything";
  EXPECT_GT(apart, 40) << "no board in the middle of the screen";
}

// Without --log the window prints nothing on stdout; with it, the records
// are those the headless runner prints for the same script.
TEST(Command, PrintsTheRecordsOnlyWithLog) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing";
  const auto dir = Scratch("log");
  const auto script = dir / "s.txt";
  std::ofstream(script) << "wait 0.3\ndump\n";
  const Outcome quiet = RunCommand(Launch(dir) + " --script " + script.string());
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  const Outcome logged = RunCommand(Launch(dir) + " --script " + script.string() + " --log");
  ASSERT_EQ(logged.status, 0) << logged.err;
  const Outcome headless = RunCommand(std::string(FENCELINE_BINARY) + " --headless --script " + script.string());
  ASSERT_EQ(headless.status, 0) << headless.err;
  EXPECT_NE(logged.out.find("\tLOG\tBegin gameManager\n"), std::string::npos) << logged.out;
  EXPECT_EQ(logged.out, headless.out);
  const Outcome refused = RunCommand(Launch(dir) + " --script " + (dir / "missing.txt").string());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("cannot read the script file"), std::string::npos) << "errors still reach stderr";
}

// The top corner's buttons as drawn: a dark disc with a light icon in it,
// found where the game's dump says a tap reaches them.
TEST(Command, TheScreenshotShowsTheRestartAndSoundButtons) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing";
  const auto dir = Scratch("buttons");
  const auto script = dir / "d.txt", png = dir / "shot.png";
  std::ofstream(script) << "wait 1\ndump\n";
  const Outcome dump = RunCommand(std::string(FENCELINE_BINARY) + " --headless --script " + script.string());
  ASSERT_EQ(dump.status, 0) << dump.err;
  const auto buttons = nlohmann::json::parse(dump.out.substr(dump.out.rfind('\t') + 1))["buttons"];
  const Outcome shot = RunCommand(Launch(dir) + " --screenshot " + png.string() + " --at 1");
  ASSERT_EQ(shot.status, 0) << shot.err;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr) << "no readable PNG";
  for (const char* name : {"restart", "sound"}) {
    ASSERT_TRUE(buttons.contains(name)) << buttons;
    const int cx = static_cast<int>(buttons[name]["tap"][0].get<double>());
    const int cy = h - static_cast<int>(buttons[name]["tap"][1].get<double>());  // the PNG's rows run down
    constexpr int kRadius = 15;                                                  // inside the disc
    int inside = 0, dark = 0, light = 0;
    for (int y = cy - kRadius; y <= cy + kRadius; ++y) {
      for (int x = cx - kRadius; x <= cx + kRadius; ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > kRadius * kRadius || x < 0 || y < 0 || x >= w || y >= h) {
          continue;
        }
        const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
        const int lum = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
        ++inside;
        dark += lum < 110;
        light += lum > 190;
      }
    }
    EXPECT_GT(dark, inside * 2 / 5) << name << ": no dark disc";
    EXPECT_GT(light, inside / 30) << name << ": no icon on it";
    EXPECT_LT(light, inside / 2) << name << ": no disc under the icon";
  }
  stbi_image_free(data);
}

// Every walkers level stands in the warm sky and fills most of the width,
// clear of the band of captions at the top and of the GO button below.
// Level pixels are those unlike the sky at the screen's left edge on the
// same line (the sky fades top to bottom only).
TEST(Command, EveryWalkerLevelFillsTheWidthBetweenTheCaptionsAndGo) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is missing";
  const auto dir = Scratch("walkers");
  const int levels = static_cast<int>(fenceline::content::WalkerLevels().size());
  for (int level = 0; level < levels; ++level) {
    const auto png = dir / ("level" + std::to_string(level) + ".png");
    const Outcome shot = RunCommand(Launch(dir) + " --pack walkers --level " + std::to_string(level) +
                                    " --screenshot " + png.string() + " --at 1");
    ASSERT_EQ(shot.status, 0) << shot.err;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr) << "no readable PNG";
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    auto at = [&](int x, int y) { return data + (static_cast<std::size_t>(y) * w + x) * 3; };
    auto isLevel = [&](int x, int y) {
      const unsigned char *p = at(x, y), *sky = at(1, y);
      return std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]) > 45;
    };
    // PNG rows run down: the clock ends 166 rows from the top, the GO
    // button starts 834 down.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 120; y < 834; ++y) {
      for (int x = 2; x < w; ++x) {
        if (x > 380 && y < 170) continue;  // the clock
        if (!isLevel(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const unsigned char* edge = at(2, h / 2);
    const int warm = edge[0] - edge[2];
    stbi_image_free(data);
    SCOPED_TRACE("walkers level " + std::to_string(level) + ": " + png.string());
    EXPECT_GT(warm, 40) << "the level stands on a pale plane, not in the warm sky";
    EXPECT_GT(right - left, w * 4 / 5) << "the level takes " << right - left << " px of the width";
    EXPECT_GE(top, 175) << "the level reaches up into the captions";
    EXPECT_LE(bottom, 815) << "the level reaches down to the GO button";
  }
}

// The played window, driven from outside as a desktop would: it loses the
// focus, is hidden and shown again, and takes R, M and F11. While it is
// away no frame runs, so it pauses and resumes at one and the same time.
TEST(Command, KeysAndFocusDriveThePlayedWindow) {
  if (!HaveXvfb() || !Have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is missing";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs this test's X server";
  const auto dir = Scratch("keys");
  const auto out = dir / "out.txt", err = dir / "err.txt", run = dir / "run.sh";
  std::ofstream(run) << Launch(dir) << " --log --trace window >" << out.string() << " 2>" << err.string()
                     << " &\n"
                        "pid=$!\n"
                        // the window once it stays the same: the game may replace its
                        // first while it picks a GL configuration
                        "id=; for i in $(seq 150); do sleep 0.2;\n"
                        "  w=$(xdotool search --onlyvisible --pid $pid --name Fenceline 2>/dev/null | head -n 1)\n"
                        "  [ -n \"$w\" ] && [ \"$w\" = \"$id\" ] && break; id=$w; done\n"
                        "xdotool windowfocus --sync $id\n"
                        "sleep 0.8\n"
                        "xdotool windowfocus 0\n"  // the focus goes to nobody
                        "sleep 0.6\n"
                        "xdotool windowfocus --sync $id\n"
                        "sleep 0.4\n"
                        "xdotool windowunmap --sync $id\n"  // out of sight, as when minimised
                        "sleep 0.6\n"
                        "xdotool windowmap --sync $id\n"
                        "xdotool windowfocus --sync $id\n"
                        "sleep 0.4\n"
                        "xdotool key r\n"
                        "xdotool key m\n"
                        "xdotool key F11\n"
                        "sleep 0.3\n"
                        "xdotool key F11\n"
                        "sleep 0.3\n"
                        "kill -TERM $pid\n"  // the window closes as if asked to
                        "wait $pid\n";
  const Outcome o = RunCommand("timeout 60 sh " + run.string());
  ASSERT_EQ(o.status, 0) << o.err << Slurp(err);
  std::vector<std::pair<double, std::string>> window;
  bool restarted = false;
  for (const std::string& line : Lines(Slurp(out))) {
    const auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
    if (line.compare(t1 + 1, t2 - t1 - 1, "WINDOW") == 0) window.emplace_back(std::stod(line), line.substr(t2 + 1));
    restarted = restarted || line.substr(t1 + 1) == "LOG\tRestart";
  }
  std::vector<std::pair<double, double>> spells;  // (paused, resumed) times
  for (std::size_t i = 0; i < window.size(); ++i) {
    if (window[i].second != "Paused") continue;
    ASSERT_LT(i + 1, window.size());
    ASSERT_EQ(window[i + 1].second, "Resumed");
    spells.emplace_back(window[i].first, window[i + 1].first);
  }
  ASSERT_GE(spells.size(), 2u) << Slurp(out);
  for (const auto& [paused, resumed] : spells) EXPECT_EQ(paused, resumed) << "a frame ran while away";
  EXPECT_GT(spells.back().first, spells.front().second) << "the game went on after coming back";
  EXPECT_TRUE(restarted) << "R restarts the board";
  EXPECT_NE(Slurp(dir / "fenceline" / "settings.json").find("\"sfx\": 0"), std::string::npos)
      << "M turns the sound off";
  std::vector<std::string> fullscreen;
  for (const auto& [t, what] : window) {
    if (what.rfind("Fullscreen", 0) == 0) fullscreen.push_back(what);
  }
  EXPECT_EQ(fullscreen, (std::vector<std::string>{"Fullscreen on", "Fullscreen off"})) << "F11 goes and comes back";
}

// ---- A real pointer in the window ----

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// The game's own camera and walls, from a headless build of the same scene.
struct Board {
  platform::Services services;
  std::unique_ptr<platform::Scene> scene;
  struct Wall {
    Vec3 centre;
    bool border;
  };
  std::vector<Wall> walls;
  Board() {
    scene = std::make_unique<platform::Scene>(services);
    fenceline::content::BuildGameScene(*scene, {});
    scene->RunFor(0.1);
    for (auto& f : *fenceline::Manager::instance->allFences) walls.push_back({f->object().position(), f->isBorder});
  }
  Vec3 Screen(Vec3 world) const { return scene->mainCamera()->WorldToScreenPoint(world); }
};

// A virtual screen point as a point of the window on the X screen.
Vec2 OnDisplay(Vec3 screen, Vec2 windowAt, Vec2 windowSize) {
  const Letterbox b = Letterbox::Fit(windowSize, {540.0f, 960.0f});
  return {windowAt.x + b.x + screen.x / 540.0f * b.width, windowAt.y + b.y + (1.0f - screen.y / 960.0f) * b.height};
}

// The game's window on the X screen, once it stays the same for a moment:
// the game may open one and replace it while it picks a GL configuration.
struct GameWindow {
  std::string id;
  Vec2 at{0.0f}, size{0.0f};
  bool found() const { return size.x > 0.0f; }
  // Where it stands now, after a resize.
  void Measure() {
    std::map<std::string, float> geometry;
    std::istringstream shell(Output("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
    for (std::string line; std::getline(shell, line);) {
      const auto eq = line.find('=');
      if (eq != std::string::npos && line.substr(0, eq) != "WINDOW") {
        geometry[line.substr(0, eq)] = std::stof(line.substr(eq + 1));
      }
    }
    at = {geometry["X"], geometry["Y"]};
    size = {geometry["WIDTH"], geometry["HEIGHT"]};
  }
  // A point of the virtual screen as a point of the X screen.
  Vec2 Point(Vec3 screen) const { return OnDisplay(screen, at, size); }
};

GameWindow FindGameWindow(const std::string& pid) {
  GameWindow w;
  for (int tries = 0; tries < 100 && !w.found(); ++tries) {
    std::system("sleep 0.2");
    const std::string found = Output("xdotool search --onlyvisible --pid " + pid + " --name Fenceline 2>/dev/null");
    if (found.empty()) continue;
    const std::string candidate = found.substr(0, found.find('\n'));
    if (candidate != w.id) {  // seen for the first time: look again
      w.id = candidate;
      continue;
    }
    w.Measure();
  }
  return w;
}

// The xdotool words of a swipe by hand along the X screen points `path`:
// a point every 12 px, 20 ms apart, `off` px right of and below the line,
// with a slow wobble of `wobble` px about it.
std::string SwipeMoves(const std::vector<Vec2>& turns, float off, float wobble) {
  std::vector<Vec2> path;
  for (std::size_t k = 1; k < turns.size(); ++k) {
    const Vec2 a = turns[k - 1], b = turns[k];
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 12.0f));
    for (int i = k == 1 ? 0 : 1; i <= steps; ++i) path.push_back(a + (b - a) * (static_cast<float>(i) / steps));
  }
  std::string moves;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const float w = wobble * std::sin(0.6f * static_cast<float>(i));
    const int x = static_cast<int>(std::lround(path[i].x + off + w));
    const int y = static_cast<int>(std::lround(path[i].y + off - w));
    moves += " mousemove " + std::to_string(x) + " " + std::to_string(y) +
             (i == 0 ? " sleep 0.1 mousedown 1" : " sleep 0.02");
  }
  return moves + " mouseup 1";
}

// The same along world points of the board, seen through the game's camera.
std::string SwipeMoves(const Board& board, const GameWindow& w, const std::vector<Vec3>& turns, float off,
                       float wobble) {
  std::vector<Vec2> points;
  for (const Vec3& t : turns) points.push_back(w.Point(board.Screen(t)));
  return SwipeMoves(points, off, wobble);
}

// The game, played: xdotool moves the X pointer 20 px off a line with a
// turn, wobbling, and the screenshot shows exactly that line raised.
TEST(Command, ARealPointer20PxOffALineRaisesThatLine) {
  if (!std::getenv("DISPLAY") || !Have("xdotool") || !Have("import"))
    GTEST_SKIP() << "needs an X display, xdotool and import";
  // Its own folder: other checkouts may run this test at the same time.
  const auto dir = std::filesystem::temp_directory_path() / ("fenceline-window-pointer-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto pidFile = dir / "pid", png = dir / "shot.png";
  std::system(("ALSOFT_DRIVERS=null XDG_CONFIG_HOME=" + dir.string() +
               " " FENCELINE_BINARY " >/dev/null 2>&1 & echo $! >" + pidFile.string())
                  .c_str());
  const std::string pid = Output("cat " + pidFile.string());
  struct Stop {
    std::string pid;
    void Now() {
      if (!pid.empty()) std::system(("kill " + pid + " 2>/dev/null").c_str());
      pid.clear();
    }
    ~Stop() { Now(); }
  } stop{pid.substr(0, pid.find('\n'))};
  ASSERT_FALSE(stop.pid.empty());
  const GameWindow window = FindGameWindow(stop.pid);
  ASSERT_TRUE(window.found()) << "no game window";

  const Board board;
  // Along the top walls between pad rows 2 and 3 from the left border, then
  // up at the second corner for two walls: no border at its end, no boom.
  // The finger follows the lines on the floor.
  const std::vector<Vec3> turns = {{-2.6f, 0.0f, -0.75f}, {0.0f, 0.0f, -0.75f}, {0.0f, 0.0f, 1.85f}};
  const std::vector<Vec3> raised = {
      {-1.95f, 0.6f, -0.75f}, {-0.65f, 0.6f, -0.75f}, {0.0f, 0.6f, -0.1f}, {0.0f, 0.6f, 1.2f}};
  std::system("sleep 1.5");  // the round's start fade
  ASSERT_EQ(std::system(("xdotool" + SwipeMoves(board, window, turns, 20.0f, 6.0f)).c_str()), 0);
  std::system("sleep 0.5");  // the walls rise
  ASSERT_EQ(std::system(("import -window " + window.id + " " + png.string()).c_str()), 0);

  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr) << "no readable screenshot";
  // A raised wall's chalk-white top (0.45 above the floor) where each wall
  // of the line stands; the gutter, or the bluish pad behind it, where
  // every other interior wall would.
  int wrong = 0;
  for (const Board::Wall& wall : board.walls) {
    if (wall.border) continue;
    const Vec2 p = OnDisplay(board.Screen({wall.centre.x, 0.45f, wall.centre.z}), {0.0f, 0.0f}, window.size);
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    ASSERT_TRUE(px >= 0 && px < w && py >= 0 && py < h);
    const unsigned char* c = data + (static_cast<std::size_t>(py) * w + px) * 3;
    const bool light = std::min({c[0], c[1], c[2]}) > 215 && c[2] < c[0] + 25;
    bool onLine = false;
    for (const Vec3& r : raised) onLine = onLine || glm::distance(r, wall.centre) < 1e-3f;
    if (light != onLine) {
      ++wrong;
      ADD_FAILURE() << "wall at " << wall.centre.x << "," << wall.centre.z << (onLine ? " not raised" : " raised")
                    << " (pixel " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]) << ")";
    }
  }
  stbi_image_free(data);
  EXPECT_EQ(wrong, 0) << "screenshot: " << png;
  stop.Now();
  if (wrong == 0) std::filesystem::remove_all(dir);
}

TEST(Command, WithoutADisplaySaysSoOnOneLineAndExits2) {
  const Outcome o = RunCommand("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY= " FENCELINE_BINARY);
  EXPECT_EQ(o.status, 2);
  ASSERT_FALSE(o.err.empty());
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  EXPECT_NE(o.err.find("display"), std::string::npos) << o.err;
}

// SIGINT and SIGTERM close the window as its close button does: exit 0,
// the records (--log) on stdout whole. Early, the signal is already waiting when the
// program starts (blocked from its first instruction, so it cannot land
// before main); late, the window is up and its frames are running.
TEST(Command, ClosesOnSigintAndSigtermFromItsFirstMoment) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  const auto dir = std::filesystem::temp_directory_path() / ("fenceline-window-signals-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (int signal : {SIGINT, SIGTERM}) {
    for (bool early : {true, false}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + (early ? ", early" : ", late"));
      fenceline::testing::ChildProcess::Options options;
      if (early) options.blocked = {signal};
      fenceline::testing::ChildProcess run(FENCELINE_BINARY, {"--log", "--settings", (dir / "settings.json").string()},
                                           dir / "out", dir / "err", options);
      ASSERT_TRUE(run.started());
      if (!early) {
        ASSERT_TRUE(run.WaitForOutput("\tLOG\t")) << run.err();
      }
      const int status = run.End(signal);
      ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "; " << run.err();
      EXPECT_EQ(WEXITSTATUS(status), 0) << run.err();
      EXPECT_EQ(run.err(), "");
      const std::string out = run.out();
      EXPECT_TRUE(out.empty() || out.back() == '\n') << out;
    }
  }
  std::filesystem::remove_all(dir);
}

// ---- Recorded sessions ----

// The DUMP records of a run's output, in order.
std::vector<nlohmann::json> Dumps(const std::string& out) {
  std::vector<nlohmann::json> dumps;
  for (const std::string& line : Lines(out)) {
    const auto t1 = line.find('\t');
    if (line.compare(t1 + 1, 5, "DUMP\t") == 0) dumps.push_back(nlohmann::json::parse(line.substr(t1 + 6)));
  }
  return dumps;
}

// The walls a dump shows raised inside the border, as (x, z).
std::vector<std::pair<double, double>> RaisedWalls(const nlohmann::json& dump) {
  std::vector<std::pair<double, double>> walls;
  for (const auto& f : dump["fences"]) {
    if (!f.is_null() && f["used"].get<bool>() && !f["isBorder"].get<bool>()) walls.emplace_back(f["x"], f["z"]);
  }
  return walls;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A session played by hand and recorded: in a window wider than the game,
// a swipe begun on the letterbox bar, a round lost and one won with
// wobbling swipes, a restart on its button and one by its key, the sound
// switched off, the focus lost and found, a hint asked with H, and F9's
// dumps along the way. Given the recording and the seed, the headless
// runner writes the very records the window wrote: the same rounds, the
// same walls, frame for frame.
TEST(Command, ARecordedSessionReplaysHeadlessToTheSameRecords) {
  if (!std::getenv("DISPLAY") || !Have("xdotool")) GTEST_SKIP() << "needs an X display and xdotool";
  const auto dir = Scratch("record");
  const auto recording = dir / "session.fls";
  fenceline::testing::ChildProcess game(
      FENCELINE_BINARY,
      {"--log", "--seed", "21", "--record", recording.string(), "--settings", (dir / "settings.json").string()},
      dir / "out", dir / "err");
  ASSERT_TRUE(game.started());
  GameWindow window = FindGameWindow(std::to_string(game.pid()));
  ASSERT_TRUE(window.found()) << "no game window";
  // Bars of 90 px left and right of the game.
  ASSERT_EQ(std::system(("xdotool windowsize --sync " + window.id + " 720 960").c_str()), 0);
  std::system("sleep 0.3");
  window.Measure();
  ASSERT_GT(window.size.x, 700.0f);
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window.id).c_str()), 0);

  const Board board;
  auto xdotool = [](const std::string& words) { return std::system(("xdotool " + words).c_str()); };
  auto swipe = [&](const std::vector<Vec3>& turns) { return xdotool(SwipeMoves(board, window, turns, 8.0f, 6.0f)); };
  auto tap = [&](Vec3 screen) {
    const Vec2 p = window.Point(screen);
    return xdotool("mousemove " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)) +
                   " click 1");
  };
  // Along the lines on the floor, as a finger follows them.
  const std::vector<Vec3> across = {{-2.6f, 0.0f, -0.75f}, {2.6f, 0.0f, -0.75f}};  // splits the colours
  const std::vector<Vec3> twoWalls = {{-2.6f, 0.0f, -0.75f}, {0.0f, 0.0f, -0.75f}};
  const std::vector<Vec3> downTheMiddle = {{0.0f, 0.0f, -4.65f}, {0.0f, 0.0f, 4.45f}};  // joins them
  const Vec2 onTheBar = {window.at.x + 45.0f, window.Point(board.Screen(across[0])).y};

  // The game's own records say where it stands: the player waits for what
  // he sees, however slowly a busy machine runs the frames.
  auto seen = [&](const std::string& record, int times) {
    for (int i = 0; i < 3000; ++i) {
      if (Count(game.out(), "\tLOG\t" + record + "\n") >= times) return true;
      std::system("sleep 0.02");
    }
    return false;
  };
  auto boardShown = [&](int times) {
    const bool shown = seen("Begin gameManager", times);
    std::system("sleep 1.3");  // its start fade
    return shown;
  };

  ASSERT_TRUE(boardShown(1));
  ASSERT_EQ(xdotool(SwipeMoves({onTheBar, window.Point(board.Screen(across[1]))}, 0.0f, 6.0f)), 0);
  xdotool("key F9");
  ASSERT_EQ(swipe(downTheMiddle), 0);
  std::system("sleep 0.4");
  xdotool("key F9");
  ASSERT_TRUE(boardShown(2)) << "lost, and the board again";
  ASSERT_EQ(swipe(twoWalls), 0);
  std::system("sleep 0.3");
  ASSERT_EQ(tap({512.0f, 936.0f, 0.0f}), 0);  // the restart button
  ASSERT_TRUE(boardShown(3));
  ASSERT_EQ(swipe(twoWalls), 0);
  std::system("sleep 0.3");
  xdotool("key r");
  ASSERT_TRUE(boardShown(4));
  xdotool("key m");
  xdotool("windowfocus 0");  // the focus goes to nobody
  std::system("sleep 0.5");
  xdotool("windowfocus --sync " + window.id);
  std::system("sleep 0.3");
  ASSERT_EQ(swipe(across), 0);
  std::system("sleep 0.4");
  xdotool("key F9");
  ASSERT_TRUE(boardShown(5)) << "won, and the next board";
  xdotool("key h");
  xdotool("key F9");
  xdotool("key Escape");
  const int status = game.End();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << game.err();
  const std::string played = game.out();

  const std::string script = Slurp(recording);
  EXPECT_EQ(script.find("# replay: fenceline --headless --script FILE --seed 21 --pack walls --level 0\n"),
            script.find('\n') + 1)
      << script.substr(0, 300);
  const Outcome replay =
      RunCommand(std::string(FENCELINE_BINARY) + " --headless --seed 21 --script " + recording.string());
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(replay.out, played) << "recording: " << recording;

  // What the session was: the line began on the bar raised nothing; the
  // line down the middle lost, the one across won; two restarts.
  EXPECT_EQ(Count(played, "\tLOG\tRestart\n"), 2) << played;
  EXPECT_EQ(Count(played, "\tLOG\tFinishLevelRout --- \n"), 2) << played;
  EXPECT_EQ(Count(played, "\tLOG\tManager.instance.level 1\n"), 1) << "one round won: " << played;
  const auto dumps = Dumps(played);
  ASSERT_EQ(dumps.size(), 4u) << played;
  EXPECT_TRUE(RaisedWalls(dumps[0]).empty()) << "a press on the bar is no press";
  const auto lost = RaisedWalls(dumps[1]);
  EXPECT_EQ(lost.size(), 7u);
  for (const auto& [x, z] : lost) EXPECT_NEAR(x, 0.0, 1e-6) << z;
  const auto won = RaisedWalls(dumps[2]);
  EXPECT_EQ(won.size(), 4u);
  for (const auto& [x, z] : won) EXPECT_NEAR(z, -0.75, 1e-6) << x;
  EXPECT_EQ(dumps[3]["settings"]["sfx"], 0) << "M switched the sound off";
  EXPECT_FALSE(dumps[3]["round"]["hintWall"].is_null()) << "H lit a wall";
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

// The bot in the window plays the rounds it plays headless for the same
// seed, through the same frames, and ends after --rounds; its recording
// replays to the same records but its own.
TEST(Command, TheBotPlaysTheWindowAsItPlaysHeadless) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  const auto dir = Scratch("autoplay");
  const auto recording = dir / "bot.fls";
  const std::string args = " --autoplay --rounds 2 --seed 8";
  const Outcome window = RunCommand(Launch(dir) + args + " --log --record " + recording.string());
  ASSERT_EQ(window.status, 0) << window.err;
  const Outcome headless = RunCommand(std::string(FENCELINE_BINARY) + " --headless" + args);
  ASSERT_EQ(headless.status, 0) << headless.err;
  EXPECT_EQ(window.out, headless.out);
  EXPECT_EQ(Count(window.out, "\tLOG\tautoplay round "), 2) << window.out;

  const Outcome replay =
      RunCommand(std::string(FENCELINE_BINARY) + " --headless --seed 8 --script " + recording.string());
  ASSERT_EQ(replay.status, 0) << replay.err;
  std::string game;
  for (const std::string& line : Lines(window.out)) {
    if (line.find("\tLOG\tautoplay ") == std::string::npos) game += line + "\n";
  }
  EXPECT_EQ(replay.out, game);
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
