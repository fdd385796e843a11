#pragma once
// The timed loop of the whole-frame benchmarks: one frame of the round per
// iteration, and a fresh round, set up outside the timing, every `frames`
// frames, so that each frame timed is one of the phase being measured.
#include <benchmark/benchmark.h>

#include <memory>

template <class Round>
void TimeFramesOf(benchmark::State& state, int frames) {
  auto round = std::make_unique<Round>();
  int run = 0;
  for (auto _ : state) {
    round->scene->RunFrame();
    if (++run == frames) {
      state.PauseTiming();
      round = std::make_unique<Round>();
      run = 0;
      state.ResumeTiming();
    }
  }
}
