// Physics must agree with the board: every line drawn through the real
// touch path is won exactly when the walls separate the colours, on many
// seeds, and no figure ever escapes its region, the board or the walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/RoundPlay.h"

namespace fenceline::testing {
namespace {

struct LineCase {
  int board;
  std::string name;
  std::vector<WallPlace> walls;
  // True when no region holds bombs that mix, which is the negation of what Mixed returns.
  bool separates;  // as designed; the predictor must agree
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase; without it a failing parameter is printed as raw bytes.
void PrintTo(const LineCase& line, std::ostream* os) { *os << "board " << line.board << " " << line.name; }

std::vector<WallPlace> Row(int c) { return {Top(c, 0), Top(c, 1), Top(c, 2), Top(c, 3)}; }
// Both ends are included: Column(3, 0, 6) gives seven walls, while Column(3, 2, 6) leaves out the
// first two, and on board 1 that gap is enough to stop it separating.
std::vector<WallPlace> Column(int r, int from, int to) {
  std::vector<WallPlace> out;
  for (int c = from; c <= to; ++c) out.push_back(Side(c, r));
  return out;
}

// Row3 and Row5 stand under boards 0 and 2 with opposite results: the walls are the same, so only
// the bombs of the board decide.
const std::vector<LineCase>& Lines() {
  static const std::vector<LineCase> kLines = {
      {0, "Row3", Row(3), true},
      {0, "Row5", Row(5), true},
      {0, "PocketTopRight", {Side(6, 3), Side(5, 3), Top(5, 3)}, false},
      {0, "CorridorRight", {Top(3, 0), Top(3, 1), Side(3, 2), Side(4, 2), Side(5, 2), Side(6, 2)}, false},
      {1, "ColumnX13", Column(3, 0, 6), true},
      {1, "ColumnX0", Column(2, 0, 6), true},
      {1, "PocketLowRight", {Side(0, 3), Side(1, 3), Side(2, 3), Top(3, 3)}, false},
      {1, "ColumnX13Upper", Column(3, 2, 6), false},
      {2,
       "LowPenWithNeck",
       {Top(3, 0), Top(3, 1), Side(3, 2), Side(4, 2), Top(5, 2), Side(4, 3), Side(3, 3), Top(3, 3)},
       true},
      {2, "HighPenWithNeck", {Top(4, 0), Side(3, 1), Top(3, 1), Side(3, 2), Side(4, 2), Top(5, 2), Top(5, 3)}, true},
      {2, "Row3", Row(3), false},
      {2, "Row5", Row(5), false},
      {3,
       "PenAndSplitDown",
       {Side(6, 3), Side(5, 3), Top(5, 2), Top(5, 1), Side(5, 1), Top(6, 1), Side(5, 2), Side(4, 2), Side(3, 2),
        Side(2, 2), Side(1, 2), Side(0, 2)},
       true},
      {3, "PenAndCorner", {Top(6, 3), Top(6, 2), Top(6, 1), Side(5, 1), Top(5, 1), Side(5, 2), Side(6, 2)}, true},
      {3, "PenOnly", {Top(5, 1), Side(5, 2), Top(6, 1), Side(5, 1), Top(5, 0)}, false},
      {3, "Row4", Row(4), false},
  };
  return kLines;
}

constexpr int kSeeds = 20;

class TopologyTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TopologyTest, PhysicsDecidesAsTheWallsDivide) {
  const LineCase& line = GetParam();
  Topology predicted;
  for (const WallPlace& w : line.walls) predicted.Raise(w);
  const auto& bombs = GameBoard::BombsOf(line.board);
  // Checked before any round is played, so a wrong row in the table stops here and is not mistaken
  // for a fault of the physics.
  ASSERT_EQ(!predicted.Mixed(bombs), line.separates) << "the line table disagrees with the predictor";
  const auto regions = predicted.Regions();

  int won = 0;
  std::vector<double> firstTouch;
  // Starts at the full share and only goes down, to the lowest value over the seeds.
  double reachShareMin = 1.0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(::testing::Message() << line.name << " seed " << seed);
    const RoundResult round = PlayRound(line.board, static_cast<std::uint64_t>(seed), line.walls);
    ASSERT_EQ(round.level, line.board);
    // boomAt is negative when the bombs never went off. The fatal checks end the whole case at the
    // first bad seed, since later figures would mean nothing, while the EXPECT checks let the
    // other seeds run.
    ASSERT_GE(round.boomAt, 0.0) << "the line never reached the border";
    EXPECT_EQ(round.booms, 1);
    // The line raised exactly its own walls.
    ASSERT_EQ(round.raised, regions);
    EXPECT_EQ(round.escape, "");
    EXPECT_NE(round.lost, round.won) << "exactly one result";
    if (round.lost) {
      firstTouch.push_back(round.touchAfter);
      // The small slack absorbs rounding when a touch falls right at the end of the check.
      EXPECT_LE(round.touchAfter, kGoodRoundCheck + 1e-6);
    } else {
      ++won;
    }
    // Must hold for each seed, not on average: a separating line wins all 20 rounds and any other
    // loses all 20.
    EXPECT_EQ(round.lost, !line.separates) << (round.lost ? "colours touched at " + std::to_string(round.touchAfter)
                                                          : std::string("no touch within the check"));
    reachShareMin = std::min(reachShareMin, LeastReach(regions, bombs, round.reached));
  }
  // For a separating line that wins throughout, firstTouch is empty here, so Spread has to cope
  // with an empty list.
  std::printf("[topology] board %d %-16s won %2d/%d  first touch min/median/max %s  least region reach %.2f\n",
              line.board, line.name.c_str(), won, kSeeds, Spread(firstTouch).c_str(), reachShareMin);
}

INSTANTIATE_TEST_SUITE_P(Boards, TopologyTest, ::testing::ValuesIn(Lines()),
                         [](const ::testing::TestParamInfo<LineCase>& i) {
                           // The board number keeps names unique, as Row3 occurs on two boards.
                           // Line names may hold only letters, digits and underscores, because
                           // GoogleTest rejects other characters in a parameter name.
                           return "Board" + std::to_string(i.param.board) + "_" + i.param.name;
                         });

}  // namespace
}  // namespace fenceline::testing
