// The solver on its own: the grid, the shortest separating lines of the
// default boards against lines worked out by hand, and its two searches
// against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "solver/Solver.h"
#include "solver/SwipePath.h"

namespace fenceline::solver {
namespace {

std::string Names(const Line& line) {
  std::string s;
  for (const auto& w : line) s += (s.empty() ? "" : " ") + w.name();
  return s;
}

Line Reversed(Line line) {
  std::reverse(line.begin(), line.end());
  return line;
}

TEST(WallGrid, EveryWallIsFoundAgainAtItsCentre) {
  int borders = 0, sides = 0;
  for (int id = 0; id < kWalls; ++id) {
    const WallPlace w = WallPlace::FromId(id);
    EXPECT_EQ(w.id(), id);
    const auto found = WallAt(w.centre());
    ASSERT_TRUE(found) << w.name();
    EXPECT_EQ(*found, w);
    borders += w.border();
    sides += w.side;
  }
  EXPECT_EQ(borders, 22);
  EXPECT_EQ(sides, 35);
  EXPECT_FALSE(WallAt({-1.95f, 0.6f, -4.0f}));  // a pad centre
  EXPECT_FALSE(WallAt(CornerPoint({1, 1})));
}

TEST(WallGrid, AWallTouchesTheBorderWhenAnEndLiesOnIt) {
  struct Case {
    WallPlace wall;
    bool touches;
  };
  for (const Case& c :
       {Case{Top(0, 1), true}, Case{Side(3, 4), true}, Case{Top(3, 0), true}, Case{Side(0, 2), true},
        Case{Side(6, 1), true}, Case{Top(3, 1), false}, Case{Side(3, 2), false}, Case{Side(1, 1), false}}) {
    EXPECT_EQ(c.wall.touchesBorder(), c.touches) << c.wall.name();
  }
}

TEST(Topology, RegionsFollowTheRaisedWalls) {
  Topology t;
  EXPECT_EQ(t.Region(0), (1u << kPads) - 1) << "the open board is one region";
  for (int r = 0; r < kColumns; ++r) t.Raise(Top(3, r));
  const auto regions = t.Regions();
  EXPECT_EQ(regions[0], regions[11]);
  EXPECT_NE(regions[11], regions[12]);
  EXPECT_EQ(t.StepsFrom(0)[3], 3);
  EXPECT_EQ(t.StepsFrom(0)[12], -1);
  const auto& bombs = GameBoard::BombsOf(0);
  EXPECT_FALSE(t.Mixed(bombs));
  EXPECT_TRUE(Topology().Mixed(bombs));
}

// The shortest separating lines, worked out by hand:
// - board 0 (colour 2 on the top row's corners, colour 0 on the bottom
//   row's): any straight cut across between two rows, 4 walls; 6 rows to
//   cut between, each drawn from either side: 12 lines, none shorter
//   (every cut from the left border to the right needs a wall in each of
//   the 4 columns).
// - board 1 (colour 2 at (1,3) and (3,3), colour 0 at (1,0) and (3,1)):
//   pen the right column's rows 1 to 3 with 3 side walls and close it
//   with the top walls above and below, 5 walls.
// - board 2 (colour 2 on the top corners and at (3,1), colour 0 on the
//   bottom corners and at (4,2)): under (3,1) and left of (4,2), then
//   over (4,2) to the right border: 2 + 2 + 2 walls.
// - board 3 (colour 3 at (0,0) and (3,0), colour 0 at (5,1), colour 2 at
//   (6,3)): a pen round (5,1) and the corner pair (6,2), (6,3) cut off by
//   one line: 7 walls.
struct ShortestCase {
  int board;
  int walls;
  Line example;
};

class HandWorkedLines : public ::testing::TestWithParam<ShortestCase> {};

TEST_P(HandWorkedLines, AreAsShortAsTheShortestFound) {
  const ShortestCase& c = GetParam();
  const Board board{GameBoard::BombsOf(c.board), {}};
  ASSERT_TRUE(Separates(board, c.example)) << Names(c.example);
  const Solution s = Shortest(board);
  EXPECT_EQ(s.walls, c.walls);
  ASSERT_FALSE(s.lines.empty());
  std::vector<std::string> found;
  for (const Line& line : s.lines) {
    EXPECT_EQ(static_cast<int>(line.size()), c.walls);
    EXPECT_TRUE(Separates(board, line)) << Names(line);
    found.push_back(Names(line));
  }
  const bool either = std::count(found.begin(), found.end(), Names(c.example)) +
                          std::count(found.begin(), found.end(), Names(Reversed(c.example))) >
                      0;
  EXPECT_TRUE(either) << Names(c.example) << " is not among the lines found";
}

INSTANTIATE_TEST_SUITE_P(
    DefaultBoards, HandWorkedLines,
    ::testing::Values(ShortestCase{0, 4, {Top(3, 0), Top(3, 1), Top(3, 2), Top(3, 3)}},
                      ShortestCase{1, 5, {Top(1, 3), Side(1, 3), Side(2, 3), Side(3, 3), Top(4, 3)}},
                      ShortestCase{2, 6, {Top(3, 0), Top(3, 1), Side(3, 2), Side(4, 2), Top(5, 2), Top(5, 3)}},
                      ShortestCase{
                          3, 7, {Top(6, 3), Top(6, 2), Top(6, 1), Side(5, 1), Top(5, 1), Side(5, 2), Side(6, 2)}}),
    [](const ::testing::TestParamInfo<ShortestCase>& i) { return "Board" + std::to_string(i.param.board); });

TEST(ShortestLines, BoardZerosAreTheTwelveStraightCuts) {
  const Solution s = Shortest({GameBoard::BombsOf(0), {}});
  ASSERT_EQ(s.lines.size(), 12u);
  for (const Line& line : s.lines) {
    for (const WallPlace& w : line) {
      EXPECT_FALSE(w.side) << Names(line);
      EXPECT_EQ(w.c, line.front().c) << Names(line);
    }
  }
}

// The deepening search and the walk over every line agree on the shortest
// lines, from a fresh board and from the middle of a line.
TEST(ShortestLines, AgreeWithEveryLineTheRulesAllow) {
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(::testing::Message() << "board " << b);
    Board board{GameBoard::BombsOf(b), {}};
    const Solution fresh = Shortest(board);
    const auto all = SeparatingLines(board, {}, fresh.walls);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(static_cast<int>(all.front().size()), fresh.walls);
    EXPECT_EQ(fresh.lines, all);

    // Two walls into its first line.
    LineState at;
    for (int i = 0; i < 2; ++i) {
      board.raised.Raise(fresh.lines.front()[static_cast<std::size_t>(i)]);
      at = at.After(fresh.lines.front()[static_cast<std::size_t>(i)]);
    }
    const Solution goingOn = Shortest(board, at);
    EXPECT_EQ(goingOn.walls, fresh.walls - 2);
    EXPECT_EQ(goingOn.lines, SeparatingLines(board, at, goingOn.walls));
  }
}

// A block of 2 x 3 pads of one colour ringed by the other: its 10 edges
// must all be walled and the line must still reach the border, 11 walls,
// longer than the search deepens one length at a time.
TEST(ShortestLines, ALongLineIsFoundPastTheDeepening) {
  Board board;
  for (int c = 2; c <= 4; ++c) {
    for (int r = 1; r <= 2; ++r) board.bombs.push_back({c, r, 0});
    board.bombs.push_back({c, 0, 2});
    board.bombs.push_back({c, 3, 2});
  }
  for (int r = 1; r <= 2; ++r) {
    board.bombs.push_back({1, r, 2});
    board.bombs.push_back({5, r, 2});
  }
  const Solution s = Shortest(board);
  EXPECT_EQ(s.walls, 11);
  ASSERT_FALSE(s.lines.empty());
  for (const Line& line : s.lines) EXPECT_TRUE(Separates(board, line)) << Names(line);
}

TEST(ShortestLines, NoneWhenTheLineCanOnlyEnd) {
  // Board 0 after a corner pen round (0,0): the line stands on the bottom
  // border, and every wall it may take next sets the bombs off.
  Board board{GameBoard::BombsOf(0), {}};
  LineState at;
  for (const WallPlace& w : {Top(1, 0), Side(0, 1)}) {
    ASSERT_TRUE(at.Allows(w));
    board.raised.Raise(w);
    at = at.After(w);
  }
  EXPECT_EQ(Shortest(board, at).walls, 0);
  EXPECT_TRUE(Shortest(board, at).lines.empty());
}

TEST(RandomLines, FollowTheRulesAndEndAtTheBoom) {
  std::uint32_t state = 7;
  auto pick = [&](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int i = 0; i < 200; ++i) {
    const Line line = RandomLine({}, pick);
    ASSERT_GE(line.size(), 3u);
    LineState at;
    for (std::size_t k = 0; k < line.size(); ++k) {
      ASSERT_TRUE(at.Allows(line[k])) << Names(line);
      EXPECT_EQ(at.SetsOff(line[k]), k + 1 == line.size()) << Names(line);
      at = at.After(line[k]);
    }
  }
}

TEST(SwipePaths, RunThroughCentresAndSharedCorners) {
  const auto path = SwipePath({Top(3, 1), Side(3, 2), Side(4, 2)});
  ASSERT_EQ(path.size(), 5u);
  EXPECT_EQ(path[1], CornerPoint({2, 3}));
  EXPECT_EQ(path[2], Side(3, 2).touch());
  const auto turns = Turns(path);
  ASSERT_EQ(turns.size(), 3u) << "the corner turn only";
  EXPECT_EQ(turns[1], CornerPoint({2, 3}));
  EXPECT_EQ(turns[2], Side(4, 2).touch());
  // Lifted where the line passes the outer edge, and only there.
  const auto strokes = Strokes({Top(7, 2), Top(7, 1), Side(6, 1), Top(6, 1)});
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_EQ(strokes[0], SwipePath({Top(7, 2)}));
  EXPECT_EQ(strokes[1], SwipePath({Top(7, 1)}));
  EXPECT_EQ(strokes[2], SwipePath({Side(6, 1), Top(6, 1)}));
  EXPECT_EQ(Strokes({Top(3, 1), Side(3, 2), Side(4, 2)}).size(), 1u);
  const auto touches = TouchPoints({Top(3, 0).centre(), Top(3, 1).centre()}, 0.1f);
  ASSERT_EQ(touches.size(), 14u);
  EXPECT_EQ(touches.back(), Top(3, 1).centre());
}

}  // namespace
}  // namespace fenceline::solver
