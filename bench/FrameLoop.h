#pragma once
// The timed loop of the whole-frame benchmarks: one frame of the round per
// iteration, and a fresh round, set up outside the timing, every `frames`
// frames, so that each frame timed is one of the phase being measured. The
// heap allocations of the timed frames are counted as "allocs/frame".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "CountingAllocator.h"

// `make` returns a fresh round (a unique_ptr); `frame` runs one frame of it.
template <class Make, class Frame>
void TimeFrames(benchmark::State& state, int frames, Make make, Frame frame) {
  auto round = make();
  int run = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::Allocations();
    frame(*round);
    allocations += bench::Allocations() - before;
    if (++run == frames) {
      state.PauseTiming();
      round.reset();  // the old round's process-wide objects go before the new ones come
      round = make();
      run = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) /
                                   static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// For a round type that sets itself up and holds its scene in `scene`.
template <class Round>
void TimeFramesOf(benchmark::State& state, int frames) {
  TimeFrames(
      state, frames, [] { return std::make_unique<Round>(); }, [](Round& r) { r.scene->RunFrame(); });
}
