#pragma once
// The timed loop of the whole-frame benchmarks: one frame of the round per
// iteration, and a fresh round, set up outside the timing, every `frames`
// frames, so that each frame timed is one of the phase being measured. The
// heap allocations of the timed frames are counted as "allocs/frame".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "CountingAllocator.h"

// `next(round)` readies the next phase to time (a fresh round, or the same
// one played on); `frame(round)` runs one frame of it.
template <class Round, class Next, class Frame>
void TimeFrames(benchmark::State& state, int frames, Next next, Frame frame) {
  std::unique_ptr<Round> round;
  next(round);
  int run = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::Allocations();
    frame(*round);
    allocations += bench::Allocations() - before;
    if (++run == frames) {
      state.PauseTiming();
      next(round);
      run = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) /
                                   static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// A fresh round each time, for a round type that sets itself up and holds
// its scene in `scene`.
template <class Round>
void TimeFramesOf(benchmark::State& state, int frames) {
  TimeFrames<Round>(
      state, frames,
      [](std::unique_ptr<Round>& r) {
        r.reset();  // the old round's process-wide objects go before the new ones come
        r = std::make_unique<Round>();
      },
      [](Round& r) { r.scene->RunFrame(); });
}
