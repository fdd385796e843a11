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

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "BurstRound.h"
#include "content/GameScene.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/backend/Renderer.h"
#include "platform/backend/Window.h"

namespace {

using platform::backend::Renderer;
using platform::backend::Window;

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
  std::unique_ptr<bench::BurstRound> round;
  int frames = 0;
  int drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The crowds spread for a third of a second, then the round is played
    // again: every timed frame shows the whole crowd on its board, before
    // the good-round check ends the round.
    if (!round || frames == bench::kCrowdFrames) {
      round.reset();
      round = std::make_unique<bench::BurstRound>(bench::BoardOf(figures));
      round->SwipeWinningLine();
      round->RunUntilOut(figures);
      frames = 0;
    }
    round->scene().RunFrame();
    ++frames;
    state.ResumeTiming();
    window.Draw(renderer, round->scene(), {});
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
