// The turn planner's rules, one turn board at a time: how far a swipe or a
// path takes the player's figure, how the opponent walks, and that the
// search's plans win on the model they search, or that it finds none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/TurnPlanner.h"
#include "support/CaseName.h"

namespace fenceline::solver {
namespace {

[[maybe_unused]] void PrintTo(const Pad& p, std::ostream* os) { *os << "(" << p.c << "," << p.r << ")"; }

TurnBoard Board(Pad player, std::optional<Pad> opponent, std::vector<WallPlace> walls, int turnsLeft = 5,
                bool paths = false) {
  TurnBoard b;
  b.player = player;
  b.opponent = opponent;
  for (const auto& w : walls) b.raised.Raise(w);
  b.turnsLeft = turnsLeft;
  b.paths = paths;
  b.pathPads = 4;
  return b;
}

TEST(TurnPlannerTest, ASwipeReachesTwoPadsOneWayOnTheGrid) {
  EXPECT_EQ(TurnPlanner::Reach({0, 0}, 0), (std::vector<Pad>{{1, 0}, {2, 0}}));
  EXPECT_EQ(TurnPlanner::Reach({0, 0}, 1), (std::vector<Pad>{}));
  EXPECT_EQ(TurnPlanner::Reach({0, 0}, 2), (std::vector<Pad>{{0, 1}, {0, 2}}));
  EXPECT_EQ(TurnPlanner::Reach({6, 3}, 1), (std::vector<Pad>{{5, 3}, {4, 3}}));
  EXPECT_EQ(TurnPlanner::Reach({3, 1}, 3), (std::vector<Pad>{{3, 0}}));
  // No swipe goes nowhere: off the grid is no move at all.
  EXPECT_EQ(TurnPlanner::Moves(Board({0, 0}, std::nullopt, {})).size(), 2u);
}

struct MoveCase {
  std::string what;
  TurnBoard board;
  TurnMove move;
  Pad at;
  TurnResult result;
};

class TurnMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TurnMoveTest, TheFigureEndsWhereTheWallsAndTheOpponentLetIt) {
  const MoveCase& c = GetParam();
  const Walk w = TurnPlanner::PlayMove(c.board, c.move);
  EXPECT_EQ(w.result, c.result);
  EXPECT_EQ(w.at, c.at);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TurnMoveTest,
    ::testing::Values(
        MoveCase{"open swipe up", Board({0, 1}, Pad{6, 2}, {}), {0, {}}, {2, 1}, TurnResult::Going},
        MoveCase{"wall after the first pad", Board({0, 1}, Pad{6, 2}, {Top(2, 1)}), {0, {}}, {1, 1}, TurnResult::Going},
        MoveCase{"wall right ahead", Board({0, 1}, Pad{6, 2}, {Top(1, 1)}), {0, {}}, {0, 1}, TurnResult::Going},
        MoveCase{
            "side wall on a swipe right", Board({3, 0}, Pad{6, 2}, {Side(3, 2)}), {2, {}}, {3, 1}, TurnResult::Going},
        MoveCase{"into the opponent", Board({0, 2}, Pad{1, 2}, {}), {0, {}}, {0, 2}, TurnResult::Lost},
        MoveCase{"a wall before the opponent holds",
                 Board({0, 2}, Pad{1, 2}, {Top(1, 2)}),
                 {0, {}},
                 {0, 2},
                 TurnResult::Going},
        MoveCase{"onto the far row", Board({5, 0}, Pad{3, 3}, {}), {0, {}}, {6, 0}, TurnResult::Won},
        MoveCase{"the last turn short of it", Board({2, 0}, Pad{6, 3}, {}, 1), {0, {}}, {4, 0}, TurnResult::Lost},
        MoveCase{"a path walked to its end",
                 Board({0, 0}, Pad{6, 3}, {}, 5, true),
                 {-1, {{1, 0}, {1, 1}, {2, 1}, {3, 1}}},
                 {3, 1},
                 TurnResult::Going},
        MoveCase{"a path stopped by a wall",
                 Board({0, 0}, Pad{6, 3}, {Side(1, 1)}, 5, true),
                 {-1, {{1, 0}, {1, 1}, {2, 1}, {3, 1}}},
                 {1, 0},
                 TurnResult::Going},
        MoveCase{"a path into the opponent",
                 Board({0, 0}, Pad{2, 1}, {}, 5, true),
                 {-1, {{1, 0}, {1, 1}, {2, 1}, {3, 1}}},
                 {1, 1},
                 TurnResult::Lost}),
    [](const auto& info) { return fenceline::testing::CaseName(info.param.what); });

// The path variant's moves stand for every path of the board's length:
// each pad some such path's walk ends on is reached by exactly one move.
// Checked against every path, walked one by one.
struct PathCase {
  std::string what;
  TurnBoard board;
};

[[maybe_unused]] void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

class TurnPathMovesTest : public ::testing::TestWithParam<PathCase> {};

std::vector<Pad> EveryPathEnd(const TurnBoard& b) {
  std::vector<Pad> ends;
  std::vector<Pad> path;
  auto grow = [&](auto& self, Pad at) -> void {
    if (static_cast<int>(path.size()) == b.pathPads) {
      const Pad end = TurnPlanner::PlayMove(b, {-1, path}).at;
      if (std::find(ends.begin(), ends.end(), end) == ends.end()) ends.push_back(end);
      return;
    }
    for (const Pad step : {Pad{1, 0}, Pad{-1, 0}, Pad{0, 1}, Pad{0, -1}}) {
      const Pad next{at.c + step.c, at.r + step.r};
      const bool onGrid = next.c >= 0 && next.c < kRows && next.r >= 0 && next.r < kColumns;
      if (!onGrid || next == b.player || (b.opponent && next == *b.opponent) ||
          std::find(path.begin(), path.end(), next) != path.end()) {
        continue;
      }
      path.push_back(next);
      self(self, next);
      path.pop_back();
    }
  };
  grow(grow, b.player);
  return ends;
}

TEST_P(TurnPathMovesTest, OneMoveForEachPadAPathCanEndOn) {
  const TurnBoard& b = GetParam().board;
  std::vector<Pad> ends;
  for (const TurnMove& m : TurnPlanner::Moves(b)) {
    ASSERT_EQ(static_cast<int>(m.path.size()), b.pathPads);
    const Walk w = TurnPlanner::PlayMove(b, m);
    EXPECT_EQ(std::count(ends.begin(), ends.end(), w.at), 0) << "two moves end on " << ::testing::PrintToString(w.at);
    ends.push_back(w.at);
  }
  std::vector<Pad> expected = EveryPathEnd(b);
  auto order = [](Pad a, Pad b) { return a.c != b.c ? a.c < b.c : a.r < b.r; };
  std::sort(ends.begin(), ends.end(), order);
  std::sort(expected.begin(), expected.end(), order);
  EXPECT_EQ(ends, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TurnPathMovesTest,
    ::testing::Values(PathCase{"open board", Board({0, 1}, Pad{6, 2}, {}, 5, true)},
                      PathCase{"a wall on the first step", Board({0, 0}, Pad{6, 3}, {Top(1, 0)}, 5, true)},
                      PathCase{"walls stopping the walk midway",
                               Board({2, 1}, Pad{5, 3}, {Top(3, 1), Side(2, 2), Top(2, 2), Side(3, 3)}, 5, true)},
                      PathCase{"boxed in but for one side", Board({3, 0}, Pad{3, 1}, {Top(3, 0), Top(4, 0)}, 5, true)},
                      PathCase{"a later path of three pads",
                               [] {
                                 TurnBoard b = Board({1, 2}, Pad{4, 2}, {Side(1, 2), Top(3, 3)}, 3, true);
                                 b.pathPads = kLaterPathPads;
                                 return b;
                               }()}),
    [](const auto& info) { return fenceline::testing::CaseName(info.param.what); });

TEST(TurnPlannerTest, TheOpponentWalksThreePadsDownItsColumnUntilAWall) {
  EXPECT_EQ(TurnPlanner::OpponentWalk(Board({0, 0}, Pad{6, 2}, {})).at, (Pad{3, 2}));
  EXPECT_EQ(TurnPlanner::OpponentWalk(Board({0, 0}, Pad{6, 2}, {Top(5, 2)})).at, (Pad{5, 2}));
  EXPECT_EQ(TurnPlanner::OpponentWalk(Board({0, 0}, Pad{6, 2}, {Top(5, 2)})).result, TurnResult::Going);
  // Near the low edge it walks the pads that are left, and ending on row 0 loses.
  EXPECT_EQ(TurnPlanner::OpponentWalk(Board({0, 0}, Pad{2, 2}, {})).result, TurnResult::Lost);
  EXPECT_EQ(TurnPlanner::OpponentWalk(Board({0, 0}, Pad{3, 2}, {Top(1, 2)})).at, (Pad{1, 2}));
  EXPECT_EQ(TurnPlanner::OpponentWalk(Board({0, 0}, Pad{3, 2}, {Top(1, 2)})).result, TurnResult::Going);
  // Walking into the player loses; a wall between them holds.
  EXPECT_EQ(TurnPlanner::OpponentWalk(Board({4, 1}, Pad{6, 1}, {})).result, TurnResult::Lost);
  EXPECT_EQ(TurnPlanner::OpponentWalk(Board({4, 1}, Pad{6, 1}, {Top(5, 1)})).result, TurnResult::Going);
}

TEST(TurnPlannerTest, AtAWallTurnItWeighsTheOpponentsColumnAndOneWallOutOfTheWay) {
  const auto walls = TurnPlanner::WallChoices(Board({0, 0}, Pad{3, 2}, {Top(2, 2)}));
  EXPECT_EQ(walls, (std::vector<WallPlace>{Top(3, 2), Top(1, 2), Side(6, 1)}));
}

// The planner's plans, played on its own model turn by turn with the
// opponent answering, win within the turns the board gives.
struct PlanCase {
  std::string what;
  TurnBoard board;
};

class TurnPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(TurnPlanTest, APlanThatIsFoundWinsOnTheModel) {
  TurnBoard b = GetParam().board;
  for (int turn = 0; turn < 10; ++turn) {
    const auto move = TurnPlanner::WinningMove(b);
    ASSERT_TRUE(move.has_value()) << "turn " << turn;
    const Walk w = TurnPlanner::PlayMove(b, *move);
    ASSERT_NE(w.result, TurnResult::Lost) << "turn " << turn;
    if (w.result == TurnResult::Won) return;
    b.player = w.at;
    b.turnsLeft -= 1;
    b.pathPads = kLaterPathPads;
    const Walk answer = TurnPlanner::OpponentWalk(b);
    ASSERT_NE(answer.result, TurnResult::Lost) << "turn " << turn;
    b.opponent = answer.at;
    const auto wall = TurnPlanner::WinningWall(b);
    ASSERT_TRUE(wall.has_value()) << "turn " << turn;
    EXPECT_FALSE(b.raised.Raised(*wall));
    b.raised.Raise(*wall);
  }
  FAIL() << "no win in ten turns";
}

std::vector<WallPlace> Across(int c, std::initializer_list<int> columns) {
  std::vector<WallPlace> out;
  for (int r : columns) out.push_back(Top(c, r));
  return out;
}

INSTANTIATE_TEST_SUITE_P(Boards, TurnPlanTest,
                         ::testing::Values(PlanCase{"open board swipes", Board({0, 1}, Pad{6, 2}, {}, 5)},
                                           PlanCase{"barrier with a gap in the opponents column",
                                                    Board({0, 3}, Pad{6, 1}, Across(4, {0, 2, 3}), 7)},
                                           PlanCase{"open board paths", Board({0, 0}, Pad{6, 3}, {}, 4, true)}),
                         [](const auto& info) { return fenceline::testing::CaseName(info.param.what); });

TEST(TurnPlannerTest, NoPlanWhereNoneCanWin) {
  // Six rows to climb with one swipe left.
  EXPECT_FALSE(TurnPlanner::WinningMove(Board({0, 0}, Pad{6, 3}, {}, 1)).has_value());
  // The opponent reaches row 0 on its first walk whatever the wall: it is
  // already on row 3 of its column and the player cannot stop it in time.
  EXPECT_FALSE(TurnPlanner::WinningMove(Board({0, 0}, Pad{2, 3}, {}, 5)).has_value());
  // A search out of positions gives up on a board it wins with more.
  const TurnBoard open = Board({0, 1}, Pad{6, 2}, {}, 5);
  EXPECT_TRUE(TurnPlanner::WinningMove(open).has_value());
  EXPECT_FALSE(TurnPlanner::WinningMove(open, 2).has_value());
}

}  // namespace
}  // namespace fenceline::solver
