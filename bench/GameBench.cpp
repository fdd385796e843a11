// The cost of one frame of the real game, through the whole frame loop:
// physics with its reports, figures, routines, tweens. BM_GameFrame/N times
// the frames of a burst of N figures (board 0's four bombs, board 2's six)
// with the whole crowd out; BM_GameFrameIdle a board waiting for its first
// touch. Both count the heap allocations of the timed frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "BurstRound.h"
#include "FrameLoop.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  TimeFrames<bench::BurstRound>(
      state, bench::kCrowdFrames, [figures](std::unique_ptr<bench::BurstRound>& round) { NextCrowd(round, figures); },
      [](bench::BurstRound& round) { round.scene().RunFrame(); });
}
BENCHMARK(BM_GameFrame)->Arg(240)->Arg(360)->Unit(benchmark::kMicrosecond);

// A board that nobody touches never ends its round: one round will do.
void BM_GameFrameIdle(benchmark::State& state) {
  TimeFrames<bench::BurstRound>(
      state, 1 << 30,
      [](std::unique_ptr<bench::BurstRound>& round) {
        round = std::make_unique<bench::BurstRound>(bench::BoardOf(360));
        round->scene().RunFor(1.0);
      },
      [](bench::BurstRound& round) { round.scene().RunFrame(); });
}
BENCHMARK(BM_GameFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
