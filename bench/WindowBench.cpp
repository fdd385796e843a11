// The window's frame through the real renderer: the game scene of a board
// while its crowds are out (board 0's 240 figures, board 2's 360), drawn
// into a 540 x 960 window and swapped, draw and swap timed together (a
// software GL finishes its drawing in the swap). BM_WindowFirstFrame times
// a window from nothing to its first frame on screen: opening it, building
// the renderer (shaders, meshes), the scene, and the first draw and swap.
//
// They need a display: without one (DISPLAY unset) they are not
// registered, and say so once. Run them under Xvfb:
//
//   xvfb-run -a -s "-screen 0 540x960x24" build/fenceline-bench --benchmark_filter=Window
#ifdef FENCELINE_HAS_WINDOW

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "content/GameScene.h"
#include "content/HandPaths.h"
#include "figures/People.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/backend/Renderer.h"
#include "platform/backend/Window.h"

namespace {

using platform::Vec3;
using platform::backend::Renderer;
using platform::backend::Window;

// Frames drawn of each round's crowd.
constexpr int kCrowdFrames = 20;

// The board whose bombs release this many figures (60 a bomb).
int BoardOf(int figures) { return figures >= 360 ? 2 : 0; }

int LiveFigures(platform::Scene& scene) {
  int n = 0;
  scene.ForEachActive<fenceline::People>([&n](fenceline::People&) { ++n; });
  return n;
}

// A round of `board` played headless up to the moment all its figures are out.
std::unique_ptr<platform::Scene> CrowdRound(platform::Services& services, int board, int figures) {
  auto scene = std::make_unique<platform::Scene>(services);
  fenceline::content::GameSceneOptions options;
  options.level = board;
  fenceline::content::BuildGameScene(*scene, options);
  scene->RunFor(1.2);
  const platform::Camera& cam = *scene->mainCamera();
  auto screen = [&cam](Vec3 w) {
    const Vec3 s = cam.WorldToScreenPoint(w);
    return platform::Vec2{s.x, s.y};
  };
  const auto corners = fenceline::content::WinningSwipe(board);
  scene->DeliverPointer(platform::PointerKind::Down, screen(corners.front()));
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vec3 from = corners[i - 1], to = corners[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / 0.1f)));
    for (int k = 1; k <= steps; ++k) {
      scene->RunFrame();
      scene->DeliverPointer(platform::PointerKind::Drag,
                            screen(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps))));
    }
  }
  scene->DeliverPointer(platform::PointerKind::Up, screen(corners.back()));
  scene->DeliverPointer(platform::PointerKind::EndDrag, screen(corners.back()));
  for (int f = 0; f < 600 && LiveFigures(*scene) < figures; ++f) scene->RunFrame();
  return scene;
}

bool OpenWindow(Window& window, Renderer& renderer, benchmark::State& state) {
  std::ostringstream err;
  if (window.Open({.title = "fenceline bench", .width = 540, .height = 960, .vsync = false}, err) !=
          Window::Opened::Yes ||
      !renderer.Init(err, err)) {
    state.SkipWithError(("no window: " + err.str()).c_str());
    return false;
  }
  return true;
}

void BM_WindowFrame(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  Window window;
  Renderer renderer;
  if (!OpenWindow(window, renderer, state)) return;
  platform::Services services;
  std::unique_ptr<platform::Scene> scene;
  int frames = 0;
  int drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The crowds spread for a third of a second, then the round is played
    // again: every timed frame shows the whole crowd on its board, before
    // the good-round check ends the round.
    if (!scene || frames == kCrowdFrames) {
      scene.reset();
      scene = CrowdRound(services, BoardOf(figures), figures);
      frames = 0;
    }
    scene->RunFrame();
    ++frames;
    state.ResumeTiming();
    window.Draw(renderer, *scene, {});
    window.Present();
    drawn = renderer.stats().instances;
  }
  state.counters["meshes"] = drawn;
  state.counters["calls"] = renderer.stats().drawCalls;
}

void BM_WindowFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Window window;
    Renderer renderer;
    if (!OpenWindow(window, renderer, state)) return;
    platform::Services services;
    platform::Scene scene(services);
    fenceline::content::BuildGameScene(scene, {});
    scene.RunFrame();
    window.Draw(renderer, scene, {});
    window.Present();
    // Closing the window is not part of it.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// Registered only where a display answers.
const bool kRegistered = [] {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::cerr << "BM_WindowFrame, BM_WindowFirstFrame: skipped, no display (DISPLAY is unset)\n";
    return false;
  }
  benchmark::RegisterBenchmark("BM_WindowFrame", BM_WindowFrame)
      ->Arg(240)
      ->Arg(360)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2.0);
  benchmark::RegisterBenchmark("BM_WindowFirstFrame", BM_WindowFirstFrame)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(5);
  return true;
}();

}  // namespace

#endif  // FENCELINE_HAS_WINDOW
