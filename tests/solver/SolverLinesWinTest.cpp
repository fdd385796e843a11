// Every shortest separating line the solver returns for a default board
// wins when it is swiped through the real touch path, on 20 seeds: the
// walls it raises are its own, no figure leaves its region, no colour
// touches another. All 22 lines of the four boards are played (12, 4, 2
// and 4), one test case each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "solver/Solver.h"
#include "support/RoundPlay.h"

namespace fenceline::testing {
namespace {

struct SolverLine {
  int board;
  int index;
  solver::Line walls;
};

void PrintTo(const SolverLine& l, std::ostream* os) { *os << "board " << l.board << " line " << l.index; }

std::vector<SolverLine> AllShortestLines() {
  std::vector<SolverLine> out;
  for (int b = 0; b < 4; ++b) {
    const solver::Solution s = solver::Shortest({GameBoard::BombsOf(b), {}});
    for (std::size_t i = 0; i < s.lines.size(); ++i) out.push_back({b, static_cast<int>(i), s.lines[i]});
  }
  return out;
}

constexpr int kSeeds = 20;

class SolverLinesWin : public ::testing::TestWithParam<SolverLine> {};

TEST_P(SolverLinesWin, OnEverySeed) {
  const SolverLine& line = GetParam();
  Topology drawn;
  for (const WallPlace& w : line.walls) drawn.Raise(w);
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const RoundResult round = PlayRound(line.board, static_cast<std::uint64_t>(seed), line.walls);
    ASSERT_EQ(round.level, line.board);
    ASSERT_EQ(round.booms, 1);
    EXPECT_EQ(round.raised, drawn.Regions());
    EXPECT_EQ(round.escape, "");
    EXPECT_TRUE(round.won);
    EXPECT_FALSE(round.lost) << "colours touched " << round.touchAfter << " s after the boom";
  }
}

INSTANTIATE_TEST_SUITE_P(DefaultBoards, SolverLinesWin, ::testing::ValuesIn(AllShortestLines()),
                         [](const ::testing::TestParamInfo<SolverLine>& i) {
                           return "Board" + std::to_string(i.param.board) + "_Line" + std::to_string(i.param.index);
                         });

}  // namespace
}  // namespace fenceline::testing
