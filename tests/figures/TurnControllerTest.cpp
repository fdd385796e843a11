// The turn driver: walls stop walking figures, each phase hands over to the
// next, one wall a turn, and a path is drawn whole or not at all.
#include <gtest/gtest.h>

#include "board/FenceController.h"
#include "figures/PadFigureMotion.h"
#include "platform/Object.h"
#include "support/TurnGame.h"

namespace fenceline::testing {
namespace {

using Dir = TurnGame::Dir;
using Cell = TurnGame::Cell;

int RaisedWalls(TurnGame& t) {
  int n = 0;
  for (auto& ref : *t.m().allFences) n += ref->fenceUsed ? 1 : 0;
  return n;
}

// Board 0 after its first turn: the player on (2, 1), the opponent on
// (3, 2), and the player's wall turn open.
void FirstTurn(TurnGame& t) {
  t.Swipe({0, 1}, Dir::Up);
  ASSERT_TRUE(t.RunUntilPlayerActs());
  ASSERT_EQ(t.m().shotType, 1);
}

struct BlockedCase {
  std::string name;
  Cell wallPad;  // the wall under this pad is raised on the wall turn
  Dir dir;
  Cell ends;  // where the step ends
};
void PrintTo(const BlockedCase& c, std::ostream* os) { *os << c.name; }

class BlockedStep : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedStep, EndsOnTheLastPadReachedAndTheTurnGoesOn) {
  const BlockedCase& c = GetParam();
  TurnGame t("turns", 0);
  FirstTurn(t);
  t.TapWall(t.Wall(c.wallPad.c, c.wallPad.r, false));
  ASSERT_TRUE(t.RunUntilPlayerActs());
  ASSERT_EQ(t.m().shotType, 0);
  t.Swipe({2, 1}, c.dir);
  int frames = 0;
  while (t.player().moveStarted && frames < 600) {
    t.scene().RunFrame();
    ++frames;
  }
  ASSERT_LT(frames, 600) << "the step ended";
  EXPECT_TRUE(t.game().HasLog("Blocked "));
  EXPECT_EQ(TurnGame::CellOf(t.player()).c, c.ends.c);
  EXPECT_EQ(TurnGame::CellOf(t.player()).r, c.ends.r);
  EXPECT_EQ(t.Pad(c.ends.c, c.ends.r).currentPerson.get(), &t.player());
  const platform::Vec3 at = t.player().object().position();
  EXPECT_NEAR(at.z, t.Pad(c.ends.c, c.ends.r).gotoPos->position().z, 1e-3) << "standing on the pad, not at the wall";
  EXPECT_TRUE(t.player().rb->isKinematic);
  EXPECT_EQ(t.player().charAnimator->state(), "IdleStance");
  EXPECT_FALSE(t.Pad(3, 1).padPreposed->activeSelf()) << "the step's highlights are gone";
  EXPECT_FALSE(t.Pad(4, 1).padPreposed->activeSelf());
  EXPECT_EQ(t.m().shotType, 3) << "the opponent answers as after any move";
  EXPECT_EQ(t.gm().hasFinished, false);
  t.game().RunFor(1.0);
  EXPECT_EQ(t.game().CountLog("ShowFencesPoses "), 2) << "and its sequence runs again";
}

INSTANTIATE_TEST_SUITE_P(Walls, BlockedStep,
                         ::testing::Values(
                             // The wall right in front: the figure goes back to where it stood.
                             BlockedCase{"AtOnce", {3, 1}, Dir::Up, {2, 1}},
                             // A wall after the first pad: the figure stops on that pad.
                             BlockedCase{"AfterOnePad", {4, 1}, Dir::Up, {3, 1}}),
                         [](const ::testing::TestParamInfo<BlockedCase>& info) { return info.param.name; });

TEST(TurnController, AWallStopsTheOpponentsWalkAndItsTurnEndsThere) {
  TurnGame t("turns", 0);
  FirstTurn(t);
  t.TapWall(t.Wall(2, 2, false));  // between rows 1 and 2 of the opponent's column
  ASSERT_TRUE(t.RunUntilPlayerActs());
  t.Swipe({2, 1}, Dir::Up);
  ASSERT_TRUE(t.RunUntilPlayerActs());
  EXPECT_EQ(TurnGame::CellOf(t.opponent()).c, 2) << "one pad walked, then the wall";
  EXPECT_EQ(t.Pad(2, 2).currentPerson.get(), &t.opponent());
  EXPECT_FALSE(t.Pad(3, 2).currentPerson);
  EXPECT_TRUE(t.m().pathPads->empty());
  for (int c = 0; c <= 3; ++c) EXPECT_FALSE(t.Pad(c, 2).padPreposed->activeSelf()) << c;
  EXPECT_EQ(t.m().shotType, 1);
  EXPECT_TRUE(t.m().allowShot);
}

TEST(TurnController, OneWallEndsTheWallTurnEvenUnderAFastSwipe) {
  TurnGame t("paths", 0);
  t.Path({0, 0}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}});
  ASSERT_TRUE(t.RunUntilPlayerActs());
  ASSERT_EQ(t.m().shotType, 1);
  const int before = RaisedWalls(t);
  // One swipe along row 1's low edge, across three wall positions.
  FenceController& first = t.Wall(1, 0, false);
  const platform::Vec3 a = first.object().position();
  t.DownAt({a.x - 0.7f, 0.6f, a.z});  // just short of the first
  for (float x = a.x - 0.6f; x < a.x + 2.6f; x += 0.1f) t.DragTo({x, 0.6f, a.z});
  EXPECT_EQ(RaisedWalls(t), before + 1);
  EXPECT_TRUE(first.fenceUsed);
  EXPECT_FALSE(t.m().allowShot) << "nothing more until the finger lifts";
  EXPECT_TRUE(t.turns().wallTurnOver);
  t.UpAt({a.x + 2.6f, 0.6f, a.z});
  EXPECT_TRUE(t.m().allowShot);
  EXPECT_EQ(t.m().shotType, 0);
  EXPECT_EQ(t.gm().instructText->text, "Your move");
  EXPECT_FALSE(t.gm().GoodRoundCheck.IsSet()) << "a turn's wall never counts as a line to the border";
}

TEST(TurnController, PathMovesCostOneAPadAndTheWalkStartsAtNone) {
  TurnGame t("paths", 0);
  GameManager& gm = t.gm();
  EXPECT_TRUE(gm.playerMovesText->object().activeSelf());
  EXPECT_EQ(gm.playerMovesText->text, "Moves: 4");
  t.Press({0, 0});
  EXPECT_EQ(gm.playerMoves, 4) << "the figure's own pad costs nothing";
  const std::vector<Cell> path = {{1, 0}, {2, 0}, {2, 1}, {2, 2}};
  for (std::size_t i = 0; i < path.size(); ++i) {
    t.DragTo(t.Pad(path[i].c, path[i].r).object().position());
    if (i + 1 < path.size()) {
      EXPECT_EQ(gm.playerMoves, 3 - static_cast<int>(i));
      EXPECT_EQ(gm.playerMovesText->text, "Moves: " + std::to_string(3 - static_cast<int>(i)));
      EXPECT_FALSE(t.player().pathFinderStarted);
    }
  }
  EXPECT_TRUE(t.player().pathFinderStarted) << "the walk starts at 0 moves";
  EXPECT_FALSE(t.m().allowShot);
  EXPECT_FALSE(gm.playerMovesText->object().activeSelf());
  EXPECT_EQ(gm.playerMoves, 3);
  t.Release({2, 2});
  ASSERT_TRUE(t.RunUntilPlayerActs());
  EXPECT_EQ(TurnGame::CellOf(t.player()).r, 2);
  t.SwipeWall(t.Wall(1, 3, false));
  ASSERT_TRUE(t.RunUntilPlayerActs());
  EXPECT_EQ(t.m().shotType, 0);
  EXPECT_TRUE(gm.playerMovesText->object().activeSelf()) << "shown again for the next path";
  EXPECT_EQ(gm.playerMovesText->text, "Moves: 3");
}

TEST(TurnController, APathLetGoBeforeItsLastPadIsTakenBack) {
  TurnGame t("paths", 0);
  t.Path({0, 0}, {{1, 0}, {2, 0}});
  EXPECT_EQ(t.gm().playerMoves, 4) << "the moves come back";
  EXPECT_EQ(t.gm().playerMovesText->text, "Moves: 4");
  EXPECT_TRUE(t.m().allowShot);
  EXPECT_FALSE(t.player().pathFinderStarted);
  for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {2, 0}}) {
    EXPECT_TRUE(t.Pad(c, r).boxCollider->enabled()) << c << "," << r;
    EXPECT_FALSE(t.Pad(c, r).padPreposed->activeSelf() || t.Pad(c, r).padSelected->activeSelf());
  }
  // And the player can draw it again from the start.
  t.Path({0, 0}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}});
  EXPECT_TRUE(t.player().pathFinderStarted);
}

// Board 0 of the path variant lost in two moves, and a finger put down
// on the screen as the round ends, while input is closed, and held there
// until the next board has begun.
void LoseAndHoldOverTheBoardChange(TurnGame& t) {
  t.Path({0, 0}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}});
  ASSERT_TRUE(t.RunUntilPlayerActs());  // the opponent down to (3, 3)
  t.SwipeWall(t.Wall(6, 0, true));
  ASSERT_TRUE(t.RunUntilPlayerActs());
  t.Path({2, 2}, {{2, 1}, {1, 1}, {1, 2}});
  ASSERT_TRUE(t.RunUntilPlayerActs());  // and on to row 0
  ASSERT_EQ(t.fails(), 1);
  const TurnController* lost = &t.turns();
  t.DownAt({0.0f, 0.0f, 0.0f});
  t.game().RunFor(3.0);
  ASSERT_NE(&t.turns(), lost) << "a new board";
  ASSERT_TRUE(t.m().allowShot);
}

// Lifted on the new board, the finger takes nothing of its back: the
// first path of the round keeps its four moves and walks.
TEST(TurnController, AFingerHeldOverTheChangeOfBoardTakesNothingBack) {
  TurnGame t("paths", 0);
  LoseAndHoldOverTheBoardChange(t);
  t.UpAt({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(t.gm().playerMoves, 4);
  t.Path({0, 0}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}});
  EXPECT_TRUE(t.player().pathFinderStarted) << "the path walks";
}

// Slid onto the figure and a pad on before it lifts, the finger draws a
// path of this board (never one going on from the last board's), and
// letting go takes it back whole: every pad touchable, four moves.
TEST(TurnController, AFingerHeldOverTheChangeOfBoardDrawsOnlyThisBoardsPath) {
  TurnGame t("paths", 0);
  LoseAndHoldOverTheBoardChange(t);
  t.DragTo(t.Pad(0, 0).object().position());
  t.DragTo(t.Pad(1, 0).object().position());
  t.UpAt(t.Pad(1, 0).object().position());
  EXPECT_EQ(t.gm().playerMoves, 4);
  EXPECT_TRUE(t.Pad(0, 0).boxCollider->enabled()) << "the figure's pad takes a press again";
  EXPECT_TRUE(t.Pad(1, 0).boxCollider->enabled());
  t.Path({0, 0}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}});
  EXPECT_TRUE(t.player().pathFinderStarted) << "the path walks";
}

// A lost tutorial round on a turn board: the figures have stepped, the
// walls stand and the turns are spent, none of which the tutorial's reset
// of walker groups and cells takes back. The board is played again fresh,
// without a banner.
TEST(TurnController, ALostTutorialRoundGetsAFreshTurnBoard) {
  TurnGame t("turns", 0, 1, /*tutorial=*/true);
  ASSERT_TRUE(t.m().tuteRound);
  const TurnController* lost = &t.turns();
  t.Swipe({0, 1}, Dir::Right);
  ASSERT_TRUE(t.RunUntilPlayerActs());  // the opponent down to row 3
  t.TapWall(t.Wall(6, 0, true));
  ASSERT_TRUE(t.RunUntilPlayerActs());
  t.Swipe({0, 3}, Dir::Left);
  ASSERT_TRUE(t.RunUntilPlayerActs());  // and on to row 0
  ASSERT_TRUE(t.game().HasLog("Opponent reached row 0 "));
  t.game().RunFor(4.0);
  EXPECT_EQ(t.fails(), 0) << "no sound for a lost tutorial round";
  ASSERT_NE(&t.turns(), lost) << "a fresh board";
  EXPECT_EQ(t.turns().turnsLeft, t.turns().turnLimit);
  EXPECT_EQ(TurnGame::CellOf(t.player()).c, 0);
  EXPECT_EQ(TurnGame::CellOf(t.player()).r, 1);
  EXPECT_EQ(TurnGame::CellOf(t.opponent()).c, 6);
  EXPECT_FALSE(t.Wall(6, 0, true).fenceUsed);
  EXPECT_TRUE(t.m().allowShot);
  EXPECT_EQ(t.m().shotType, 0);
  EXPECT_TRUE(t.m().tuteRound) << "still a tutorial round";
}

TEST(TurnController, TheFiguresTouchingLoseTheRound) {
  TurnGame t("turns", 1);
  t.Swipe({0, 3}, Dir::Up);
  ASSERT_TRUE(t.RunUntilPlayerActs());  // the opponent on (3, 1)
  t.TapWall(t.Wall(3, 1, false));       // right under it: it stays in the gap
  ASSERT_TRUE(t.RunUntilPlayerActs());
  t.Swipe({2, 3}, Dir::Up);  // stopped by the barrier on (3, 3)
  ASSERT_TRUE(t.RunUntilPlayerActs());
  t.TapWall(t.Wall(1, 0, false));
  ASSERT_TRUE(t.RunUntilPlayerActs());
  t.Swipe({3, 3}, Dir::Left);  // the far pad is the opponent's
  ASSERT_TRUE(t.RunUntilPlayerActs());
  EXPECT_TRUE(t.gm().hasFinished);
  EXPECT_EQ(t.fails(), 1);
  EXPECT_FALSE(t.game().HasLog("Opponent reached row 0 ")) << "lost by the touch alone";
  EXPECT_EQ(t.turns().turnsLeft, t.turns().turnLimit - 2) << "during the third move";
  EXPECT_FALSE(t.Moving()) << "both stand still once the round is decided";
}

TEST(TurnController, RunningOutOfTurnsLosesTheRound) {
  TurnGame t("turns", 0);
  const int limit = t.turns().turnLimit;
  for (int i = 0; i < limit; ++i) {
    ASSERT_FALSE(t.gm().hasFinished) << i;
    // Left and right along row 0, each wall far from anything.
    t.Swipe(TurnGame::CellOf(t.player()), i % 2 == 0 ? Dir::Right : Dir::Left);
    ASSERT_TRUE(t.RunUntilPlayerActs());
    if (t.gm().hasFinished) break;
    if (i == 0) {
      t.TapWall(t.Wall(3, 2, false));  // holds the opponent on row 3
    } else {
      t.TapWall(t.Wall(6, i % 4, false));
    }
    ASSERT_TRUE(t.RunUntilPlayerActs());
  }
  EXPECT_TRUE(t.game().HasLog("Out of turns "));
  EXPECT_EQ(t.turns().turnsLeft, 0);
  EXPECT_EQ(t.turns().turnsText->text, "Turns left: 0");
  EXPECT_EQ(t.fails(), 1);
}

}  // namespace
}  // namespace fenceline::testing
