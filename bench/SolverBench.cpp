// The wall-line solver against the frame: the shortest separating line of
// each default board (what the hint and the first rounds' hand ask for)
// must come well inside one 1/60 s frame; every line of a board, the
// whole search, is measured beside it.
#include <benchmark/benchmark.h>

#include "board/GameBoard.h"
#include "solver/Solver.h"

namespace {

using fenceline::GameBoard;
namespace solver = fenceline::solver;

void BM_ShortestLine(benchmark::State& state) {
  const solver::Board board{GameBoard::BombsOf(static_cast<int>(state.range(0))), {}};
  for (auto _ : state) {
    solver::Solution s = solver::Shortest(board);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ShortestLine)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The hint in the middle of a line: board 3 after the first two walls of
// its shortest line.
void BM_ShortestGoingOn(benchmark::State& state) {
  solver::Board board{GameBoard::BombsOf(3), {}};
  const solver::Line best = solver::Shortest(board).lines.front();
  solver::LineState at;
  for (int i = 0; i < 2; ++i) {
    board.raised.Raise(best[static_cast<std::size_t>(i)]);
    at = at.After(best[static_cast<std::size_t>(i)]);
  }
  for (auto _ : state) {
    solver::Solution s = solver::Shortest(board, at);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ShortestGoingOn)->Unit(benchmark::kMicrosecond);

// A hint that finds no way left: board 0 after a first wall in the middle
// of a row, from where no line can reach both side borders. Every line
// going on from it is walked.
void BM_NoWayLeft(benchmark::State& state) {
  solver::Board board{GameBoard::BombsOf(0), {}};
  board.raised.Raise(solver::Top(3, 1));
  const solver::LineState at = solver::LineState{}.After(solver::Top(3, 1));
  for (auto _ : state) {
    solver::Solution s = solver::Shortest(board, at);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_NoWayLeft)->Unit(benchmark::kMillisecond);

void BM_EveryLine(benchmark::State& state) {
  const solver::Board board{GameBoard::BombsOf(0), {}};
  std::int64_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    solver::ForEachLine(board, {}, solver::kLongestLine, [&](std::span<const int>, bool) { ++lines; });
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_EveryLine)->Unit(benchmark::kMillisecond);

}  // namespace
