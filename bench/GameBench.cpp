// The cost of one frame of the real game, through the whole frame loop:
// physics with its reports, figures, routines, tweens. BM_GameFrame/N times
// the frames of a burst of N figures (board 0's four bombs, board 2's six)
// with the whole crowd out; BM_GameFrameIdle a board waiting for its first
// touch. Both count the heap allocations of the timed frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "BurstRound.h"
#include "CountingAllocator.h"

namespace {

// Allocations per timed frame, as a counter.
class AllocationCount {
 public:
  void Begin() { at_ = bench::Allocations(); }
  void End() { total_ += bench::Allocations() - at_; }
  void Report(benchmark::State& state) const {
    state.counters["allocs/frame"] =
        state.iterations() > 0 ? static_cast<double>(total_) / static_cast<double>(state.iterations()) : 0.0;
  }

 private:
  std::uint64_t at_ = 0;
  std::uint64_t total_ = 0;
};

void BM_GameFrame(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  std::unique_ptr<bench::BurstRound> round;
  int frames = bench::kCrowdFrames;
  AllocationCount allocs;
  for (auto _ : state) {
    if (frames == bench::kCrowdFrames) {
      // The good-round check ends the crowd phase soon after: play it again.
      state.PauseTiming();
      round.reset();
      round = std::make_unique<bench::BurstRound>(bench::BoardOf(figures));
      round->SwipeWinningLine();
      round->RunUntilOut(figures);
      frames = 0;
      state.ResumeTiming();
    }
    allocs.Begin();
    round->scene().RunFrame();
    allocs.End();
    ++frames;
  }
  allocs.Report(state);
  state.counters["figures"] = round ? round->liveFigures() : 0;
}
BENCHMARK(BM_GameFrame)->Arg(240)->Arg(360)->Unit(benchmark::kMicrosecond);

void BM_GameFrameIdle(benchmark::State& state) {
  bench::BurstRound round(bench::BoardOf(360));
  round.scene().RunFor(1.0);
  AllocationCount allocs;
  for (auto _ : state) {
    allocs.Begin();
    round.scene().RunFrame();
    allocs.End();
  }
  allocs.Report(state);
}
BENCHMARK(BM_GameFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
