// The opponent's answer to a move: one second of lit wall positions, two of
// "Opponents move", then the walk three pads toward row 0.
#include <gtest/gtest.h>

#include "board/FenceController.h"
#include "platform/Object.h"
#include "support/TurnGame.h"

namespace fenceline::testing {
namespace {

using Dir = TurnGame::Dir;

TEST(EnemyController, TheSequenceLightsThenHidesThenWalks) {
  TurnGame t("turns", 1);  // fixed walls across row 4; the opponent on (6, 1)
  t.Swipe({0, 3}, Dir::Up);
  while (!t.game().HasLog("ShowFencesPoses ")) t.scene().RunFrame();
  const double start = t.game().time();
  EXPECT_EQ(t.enemy().step, EnemyController::Step::Lit);
  EXPECT_EQ(t.enemy().currentPlayerCell.get(), &t.Pad(2, 3));

  auto at = [&](double dt) { t.game().RunUntil(start + dt); };
  at(0.5);
  EXPECT_EQ(t.gm().instructText->text, "Opponent adds fence");
  int lit = 0, litRaised = 0, touchable = 0;
  for (auto& ref : *t.m().allFences) {
    FenceController& w = *ref;
    const bool on = w.highlighter->activeSelf();
    (w.fenceUsed ? litRaised : lit) += on ? 1 : 0;
    touchable += w.trigger->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(lit, 67 - 22 - 3) << "every free position is lit";
  EXPECT_EQ(litRaised, 0) << "the border and the fixed walls are not";
  EXPECT_EQ(touchable, 0) << "the opponent's show gives the player nothing to touch";

  at(1.1);
  EXPECT_EQ(t.gm().instructText->text, "Opponents move");
  EXPECT_EQ(t.enemy().step, EnemyController::Step::Hidden);
  at(2.9);
  EXPECT_EQ(t.gm().instructText->text, "Opponents move");
  EXPECT_FALSE(t.opponent().pathFinderStarted);
  EXPECT_EQ(t.enemy().step, EnemyController::Step::PathShown);
  // The path is shown in the opponent's colour: its pad and the three below.
  EXPECT_EQ(t.Pad(6, 1).colorId, 1);
  for (int c = 3; c <= 5; ++c) EXPECT_TRUE(t.Pad(c, 1).padPreposed->activeSelf()) << c;
  int stillLit = 0;
  for (auto& ref : *t.m().allFences) stillLit += !ref->fenceUsed && ref->highlighter->activeSelf() ? 1 : 0;
  EXPECT_EQ(stillLit, lit) << "hiding takes the touch zones, not the highlights";

  at(3.02);
  EXPECT_TRUE(t.opponent().pathFinderStarted) << "the walk starts after three seconds";
  EXPECT_EQ(t.enemy().step, EnemyController::Step::Walking);
  EXPECT_EQ(t.m().shotType, 3);
  EXPECT_FALSE(t.m().allowShot) << "the player waits for the opponent";
  EXPECT_TRUE(t.RunUntilPlayerActs());
  EXPECT_EQ(TurnGame::CellOf(t.opponent()).c, 3);
  EXPECT_EQ(t.enemy().currentCell.get(), &t.Pad(3, 1));
  EXPECT_EQ(t.m().shotType, 1) << "then the player's wall";
  EXPECT_EQ(t.gm().instructText->text, "You add a fence");
}

// Near the low edge there are not three pads left: the opponent walks the
// ones there are, and on row 0 the round is lost.
TEST(EnemyController, NearTheLowEdgeTheOpponentWalksThePadsLeft) {
  TurnGame t("turns", 2);  // the opponent on (4, 2): its first walk ends on row 1
  t.Swipe({0, 2}, Dir::Right);
  ASSERT_TRUE(t.RunUntilPlayerActs());
  ASSERT_EQ(TurnGame::CellOf(t.opponent()).c, 1);
  t.TapWall(t.Wall(5, 3, false));  // a wall far from the opponent's column
  ASSERT_TRUE(t.RunUntilPlayerActs());
  t.Swipe({0, 3}, Dir::Up);
  while (!t.enemy().AddFenceRoutine.IsSet()) t.scene().RunFrame();
  t.game().RunFor(3.0);
  ASSERT_EQ(t.m().pathPads->size(), 1u);
  EXPECT_EQ((*t.m().pathPads)[0].get(), &t.Pad(0, 2));
  ASSERT_TRUE(t.RunUntilPlayerActs());
  EXPECT_EQ(TurnGame::CellOf(t.opponent()).c, 0);
  EXPECT_TRUE(t.game().HasLog("Opponent reached row 0 "));
  EXPECT_EQ(t.fails(), 1);
  EXPECT_EQ(t.wins(), 0);
}

}  // namespace
}  // namespace fenceline::testing
