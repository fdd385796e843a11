// Start-up cost of the sound bank: every clip synthesised from its recipe.
#include <benchmark/benchmark.h>

#include "content/SoundBank.h"

namespace {

void BM_SynthesiseBank(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    auto bank = fenceline::content::SynthesiseBank();
    benchmark::DoNotOptimize(bank.data());
    samples = 0;
    for (const auto& s : bank) samples += s.clip->samples().size();
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseBank)->Unit(benchmark::kMillisecond);

}  // namespace
