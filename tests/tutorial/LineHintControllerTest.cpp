// The hint, pressed through the real input path at its button's screen
// point: it lights the next wall of a shortest separating line going on
// from the walls drawn, says so when there is none, and shows nothing
// unasked.
#include <gtest/gtest.h>

#include "board/FenceController.h"
#include "board/GameBoard.h"
#include "input/BoardReading.h"
#include "input/DragDirCreate.h"
#include "platform/Object.h"
#include "platform/Ui.h"
#include "solver/Solver.h"
#include "state/Manager.h"
#include "support/GameFixture.h"
#include "support/Swipe.h"
#include "tutorial/LineHintController.h"

namespace fenceline::testing {
namespace {

class LineHintTest : public ::testing::Test {
 protected:
  void Launch(int board) {
    game.reset();  // one game at a time: its Manager is the process's one
    game = std::make_unique<HeadlessGame>(HeadlessGame::Options{.level = board});
    game->RunFor(0.5);
  }
  LineHintController& hint() { return game->Get<LineHintController>("LineHint"); }
  DragDirCreate& drag() { return game->Get<DragDirCreate>("DragDirCreate"); }
  // A press and release on the hint button, `offset` pixels from its
  // middle, the release `wobble` pixels further on.
  void PressHint(platform::Vec2 offset = {0.0f, 0.0f}, platform::Vec2 wobble = {0.0f, 0.0f}) {
    const platform::Vec3 at = game->scene().Find("HintButton")->position();
    const platform::Vec2 down{at.x + offset.x, at.y + offset.y};
    game->scene().DeliverPointer(platform::PointerKind::Down, down);
    game->RunFrames(2);
    game->scene().DeliverPointer(platform::PointerKind::Up, down + wobble);
    game->scene().DeliverPointer(platform::PointerKind::EndDrag, down + wobble);
  }
  std::optional<WallPlace> Lit() {
    const FenceController* w = hint().litWall.get();
    if (!w) return std::nullopt;
    EXPECT_TRUE(w->newHigh->activeSelf()) << "the lit wall shows its light";
    return PlaceOf(*w);
  }
  void Tap(const WallPlace& w) {
    TouchDown(game->scene(), w.touch());
    TouchUp(game->scene(), w.touch());
    game->RunFrames(1);
  }
  int LitCount() {
    int n = 0;
    for (auto& f : *Manager::instance->allFences) n += f->newHigh->activeSelf();
    return n;
  }
  std::unique_ptr<HeadlessGame> game;
};

// Asked before every wall and followed, the hint draws a shortest
// separating line and the round is won.
TEST_F(LineHintTest, FollowedWallByWallItWinsInTheFewestWalls) {
  for (int board = 0; board < 4; ++board) {
    SCOPED_TRACE(::testing::Message() << "board " << board);
    Launch(board);
    const solver::Solution best = solver::Shortest({GameBoard::BombsOf(board), {}});
    solver::Line drawn;
    for (int step = 0; step < 20 && Manager::instance->allowShot; ++step) {
      PressHint();
      const auto lit = Lit();
      ASSERT_TRUE(lit) << "nothing lit at step " << step;
      EXPECT_EQ(LitCount(), 1);
      // The lit wall goes on a shortest line through the walls drawn.
      bool onABestLine = false;
      for (const solver::Line& line : best.lines) {
        onABestLine |= std::equal(drawn.begin(), drawn.end(), line.begin()) && line[drawn.size()] == *lit;
      }
      EXPECT_TRUE(onABestLine) << lit->name() << " after " << drawn.size() << " walls";
      Tap(*lit);
      drawn.push_back(*lit);
      EXPECT_FALSE(hint().litWall) << "the light goes out once the line moves on";
    }
    EXPECT_EQ(static_cast<int>(drawn.size()), best.walls);
    EXPECT_EQ(game->CountLog("GoBoom ---- "), 1);
    game->RunFor(2.2);
    EXPECT_EQ(game->audio().CountPlays("Win"), 1);
    EXPECT_EQ(hint().messageText->alpha, 0.0f) << "no message on the way";
  }
}

TEST_F(LineHintTest, OnAnEmptyBoardItLightsAWallOfAShortestLine) {
  Launch(2);
  // A finger lands off the middle of the button and slides a little.
  PressHint({-14.0f, 12.0f}, {6.0f, -5.0f});
  const auto lit = Lit();
  ASSERT_TRUE(lit);
  bool first = false;
  for (const solver::Line& line : solver::Shortest({GameBoard::BombsOf(2), {}}).lines) first |= line.front() == *lit;
  EXPECT_TRUE(first) << lit->name();
  // The press was the button's alone: the board took no touch.
  EXPECT_FALSE(Manager::instance->hasStarted);
  EXPECT_FALSE(drag().firstFence);
}

TEST_F(LineHintTest, AfterAWallThatRulesOutASplitItSaysSo) {
  // A first wall in the middle of board 0: whichever way the line goes, it
  // can touch only one border more, and the colours need a cut from the
  // left border to the right (or pens that touch both).
  Launch(0);
  Tap(Top(3, 1));
  PressHint();
  EXPECT_FALSE(hint().litWall);
  EXPECT_EQ(hint().messageText->text, LineHintController::kNoWayText);

  Launch(0);
  // A pen round the corner pad (0,0): the line now stands on the bottom
  // border, and whatever it takes next sets the bombs off.
  Tap(Top(1, 0));
  Tap(Side(0, 1));
  ASSERT_TRUE(Manager::instance->allowShot);
  PressHint();
  EXPECT_FALSE(hint().litWall);
  EXPECT_EQ(LitCount(), 0);
  EXPECT_EQ(hint().messageText->text, "No way to split them now: finish the line to try again");
  game->RunFor(0.3);
  EXPECT_FLOAT_EQ(hint().messageText->alpha, 1.0f);
  game->RunFor(hint().messageSeconds + 0.3);
  EXPECT_FLOAT_EQ(hint().messageText->alpha, 0.0f);
}

TEST_F(LineHintTest, NothingShowsUnasked) {
  Launch(1);
  const solver::Line line = solver::Shortest({GameBoard::BombsOf(1), {}}).lines.front();
  Swipe(game->scene(), line);
  for (int i = 0; i < 150; ++i) {
    ASSERT_EQ(LitCount(), 0);
    ASSERT_EQ(hint().messageText->alpha, 0.0f);
    game->RunFrames(1);
  }
  // With the bombs off, input is closed and the hint stays dark.
  PressHint();
  EXPECT_EQ(LitCount(), 0);
  EXPECT_EQ(hint().messageText->alpha, 0.0f);
}

TEST_F(LineHintTest, ALightOffTheLineGoesOutWhenAnotherWallIsDrawn) {
  Launch(0);
  Tap(Top(3, 0));  // the start of a straight cut
  PressHint();
  const auto lit = Lit();
  ASSERT_TRUE(lit);
  EXPECT_EQ(*lit, Top(3, 1));
  Tap(Side(3, 1));  // turning up instead
  EXPECT_EQ(LitCount(), 0);
  EXPECT_FALSE(hint().litWall);
}

}  // namespace
}  // namespace fenceline::testing
