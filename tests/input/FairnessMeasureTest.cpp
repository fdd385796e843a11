// How fair are the rounds physics decides? Lines that leave the colours
// joined only through a one-pad gap or through a long corridor ought to be
// lost, but the crowds may not find the way within the good-round check.
// This plays each such line on many seeds through the real game and
// prints how often it is won and how soon the colours first touch, beside
// each board's open-board base line. A measurement, not a check: it is
// disabled in the normal run (see docs/physics-fairness.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/RoundPlay.h"

namespace fenceline::testing {
namespace {

std::vector<WallPlace> Sides(int r, int from, int to) {
  std::vector<WallPlace> out;
  for (int c = from; from <= to ? c <= to : c >= to; c += from <= to ? 1 : -1) out.push_back(Side(c, r));
  return out;
}

struct Line {
  int board;
  const char* kind;  // "open": the shortest line that sets the bombs off
  const char* name;
  std::vector<WallPlace> walls;
};

const std::vector<Line>& Lines() {
  static const std::vector<Line> kLines = {
      {0, "open", "StubBottom", Sides(2, 2, 0)},
      {0, "gap", "Row3GapLeft", {Top(3, 1), Top(3, 2), Top(3, 3)}},
      {0, "gap", "Row3GapRight", {Top(3, 2), Top(3, 1), Top(3, 0)}},
      {0, "gap", "Row1GapRight", {Top(1, 2), Top(1, 1), Top(1, 0)}},
      {0,
       "corridor",
       "CorridorLeft",
       {Side(1, 1), Side(2, 1), Side(3, 1), Side(4, 1), Side(5, 1), Top(6, 1), Top(6, 2), Top(6, 3)}},
      {1, "open", "StubTopLeft", Sides(1, 4, 6)},
      {1, "gap", "ColumnX0GapBottom", Sides(2, 1, 6)},
      {1, "gap", "ColumnX0GapTop", Sides(2, 5, 0)},
      {1, "gap", "ColumnX13GapBottom", Sides(3, 1, 6)},
      {1,
       "corridor",
       "CorridorAround",
       {Side(2, 1), Side(3, 1), Side(4, 1), Side(5, 1), Top(6, 1), Top(6, 2), Side(5, 3), Side(4, 3), Side(3, 3),
        Side(2, 3), Side(1, 3), Side(0, 3)}},
      {2, "open", "StubBottom", Sides(2, 2, 0)},
      {2, "gap", "LowPenGapLeft", {Top(3, 1), Side(3, 2), Side(4, 2), Top(5, 2), Side(4, 3), Side(3, 3), Top(3, 3)}},
      {2, "gap", "HighPenGapLeft", {Side(3, 1), Top(3, 1), Side(3, 2), Side(4, 2), Top(5, 2), Top(5, 3)}},
      {3, "open", "StubBottom", Sides(2, 2, 0)},
      {3, "gap", "PenCornerGapRight", {Top(6, 2), Top(6, 1), Side(5, 1), Top(5, 1), Side(5, 2), Side(6, 2)}},
      {3,
       "corridor",
       "PenSplitGapTop",
       {Side(5, 3), Top(5, 2), Top(5, 1), Side(5, 1), Top(6, 1), Side(5, 2), Side(4, 2), Side(3, 2), Side(2, 2),
        Side(1, 2), Side(0, 2)}},
  };
  return kLines;
}

constexpr int kSeeds = 50;

// Open edges a single wall on which would part the colours: 1 for a
// one-pad gap, the corridor's length for a corridor.
int Bridges(const Topology& t, const std::vector<GameBoard::Bomb>& bombs) {
  int n = 0;
  for (int c = 0; c <= 6; ++c) {
    for (int r = 0; r <= 3; ++r) {
      for (const WallPlace& w : {Top(c, r), Side(c, r)}) {
        if ((w.side ? w.r == 0 : w.c == 0) || t.Raised(w)) continue;  // border, or standing
        Topology closed = t;
        closed.Raise(w);
        n += !closed.Mixed(bombs);
      }
    }
  }
  return n;
}

// Fewest pad steps between bombs of two colours.
int ColourSteps(const Topology& t, const std::vector<GameBoard::Bomb>& bombs) {
  int best = -1;
  for (const auto& a : bombs) {
    const auto steps = t.StepsFrom(4 * a.c + a.r);
    for (const auto& b : bombs) {
      const int s = steps[4 * b.c + b.r];
      if (a.colour != b.colour && s >= 0 && (best < 0 || s < best)) best = s;
    }
  }
  return best;
}

TEST(FairnessMeasure, DISABLED_GapAndCorridorLines) {
  std::printf(
      "| board | line | kind | bridges | colour steps | won | first touch s (min / median / max) | "
      "least region reach (min / median) |\n|---|---|---|---|---|---|---|---|\n");
  for (const Line& line : Lines()) {
    SCOPED_TRACE(line.name);
    Topology t;
    for (const WallPlace& w : line.walls) t.Raise(w);
    const auto& bombs = GameBoard::BombsOf(line.board);
    ASSERT_TRUE(t.Mixed(bombs)) << "every measured line leaves the colours joined";
    const auto regions = t.Regions();
    int won = 0;
    std::vector<double> touch, reach;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      const RoundResult round = PlayRound(line.board, static_cast<std::uint64_t>(seed), line.walls);
      ASSERT_EQ(round.booms, 1) << "seed " << seed << ": the line must set the bombs off once";
      ASSERT_EQ(round.raised, regions) << "seed " << seed;
      EXPECT_EQ(round.escape, "") << "seed " << seed;
      won += round.won;
      if (round.lost) touch.push_back(round.touchAfter);
      reach.push_back(LeastReach(regions, bombs, round.reached));
    }
    std::sort(reach.begin(), reach.end());
    std::printf("| %d | %s | %s | %d | %d | %d/%d | %s | %.2f / %.2f |\n", line.board, line.name, line.kind,
                Bridges(t, bombs), ColourSteps(t, bombs), won, kSeeds, Spread(touch).c_str(), reach.front(),
                reach[reach.size() / 2]);
    std::fflush(stdout);
  }
}

}  // namespace
}  // namespace fenceline::testing
