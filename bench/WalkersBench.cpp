// The cost of one frame of a walker level while its walkers are on their
// way: the last level of the walkers pack, both rows flipped and GO
// pressed, its two walkers walking, turning and passing the fall areas.
#include <benchmark/benchmark.h>

#include <memory>

#include "FrameLoop.h"
#include "content/GameScene.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace {

struct WalkerRound {
  platform::Services services;
  std::unique_ptr<platform::Scene> scene;

  WalkerRound() {
    scene = std::make_unique<platform::Scene>(services);
    fenceline::content::GameSceneOptions options;
    options.pack = "walkers";
    options.level = 5;
    fenceline::content::BuildGameScene(*scene, options);
    scene->RunFor(0.5);
    // The points tests/data/walkers/05-win.fls presses: the row, the side row, GO.
    for (platform::Vec2 at : {platform::Vec2{86, 664}, platform::Vec2{362, 296}, platform::Vec2{270, 90}}) {
      scene->DeliverPointer(platform::PointerKind::Down, at);
      scene->DeliverPointer(platform::PointerKind::Up, at);
      scene->RunFor(0.4);
    }
  }
};

// The level is won about 2.3 s after GO; walk the first 100 frames again.
void BM_GameFrameWalkers(benchmark::State& state) { TimeFramesOf<WalkerRound>(state, 100); }
BENCHMARK(BM_GameFrameWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace
