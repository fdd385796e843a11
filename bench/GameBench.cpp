// The cost of one frame of the real game while the crowds of board 0 are
// out (240 figures spreading between the walls), through the whole frame
// loop: physics with reports, figures, routines, tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "FrameLoop.h"
#include "content/GameScene.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace {

using platform::Vec2;
using platform::Vec3;

struct Round {
  platform::Services services;
  std::unique_ptr<platform::Scene> scene;

  Round() {
    scene = std::make_unique<platform::Scene>(services);
    fenceline::content::BuildGameScene(*scene, {});
    scene->RunFor(0.5);
    // The winning line of board 0: across between rows 2 and 3.
    const platform::Camera& cam = *scene->mainCamera();
    auto at = [&](float x) {
      const Vec3 s = cam.WorldToScreenPoint({x, 0.6f, -0.75f});
      return Vec2{s.x, s.y};
    };
    scene->DeliverPointer(platform::PointerKind::Down, at(-2.3f));
    for (float x = -1.95f; x <= 2.45f; x += 0.325f) {
      scene->RunFrame();
      scene->DeliverPointer(platform::PointerKind::Drag, at(x));
    }
    scene->DeliverPointer(platform::PointerKind::Up, at(2.4f));
    scene->RunFor(1.6);  // every figure is out
  }
};

// The round ends 2 s after the boom; play the crowd phase again.
void BM_GameFrameCrowds(benchmark::State& state) { TimeFramesOf<Round>(state, 20); }
BENCHMARK(BM_GameFrameCrowds)->Unit(benchmark::kMicrosecond);

}  // namespace
