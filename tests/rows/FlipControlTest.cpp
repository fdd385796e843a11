// The flip control on real walker levels, pressed as a finger would.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "rows/FlipControl.h"
#include "rows/RowController.h"
#include "rows/SideRow.h"
#include "state/Manager.h"
#include "support/GameFixture.h"

namespace fenceline {
namespace {

using platform::PointerKind;
using platform::Vec2;
using platform::Vec3;
using testing::HeadlessGame;

struct FlipControlTest : ::testing::Test {
  std::unique_ptr<HeadlessGame> game;
  void Launch(int level) {
    HeadlessGame::Options o;
    o.pack = "walkers";
    o.level = level;
    game.reset();  // one game at a time: its Manager is the process's one
    game = std::make_unique<HeadlessGame>(o);
    game->RunUntil(0.5);
  }
  GameManager& gm() { return game->Get<GameManager>("GameManager"); }
  LevelCont& content() { return *gm().levelLogic->levelCont; }
  RowController& row() { return *content().rowConts.at(0); }
  SideRow& side() {
    SideRow* found = nullptr;
    game->scene().ForEachActive<SideRow>([&found](SideRow& s) { found = &s; });
    return *found;
  }
  Vec2 Screen(Vec3 world) {
    const Vec3 s = game->scene().mainCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A tap: press, a little wobble, release, a few frames apart.
  void Tap(Vec2 at, Vec2 wobble = {0, 0}) {
    game->scene().DeliverPointer(PointerKind::Down, at);
    game->RunFrames(2);
    game->scene().DeliverPointer(PointerKind::Drag, at + wobble);
    game->RunFrames(2);
    game->scene().DeliverPointer(PointerKind::Up, at + wobble);
    game->scene().DeliverPointer(PointerKind::EndDrag, at + wobble);
  }
  bool ButtonShown() { return gm().startActionButton->object().activeSelf(); }
};

TEST_F(FlipControlTest, PressesAnywhereOnARowFlipItAndTheFirstRevealsTheButton) {
  Launch(0);  // one row, z = -2, x = -1 .. 1
  EXPECT_FALSE(ButtonShown());
  // Where a finger lands: off centre, near the ends, on the gaps between cells.
  const Vec2 presses[] = {Screen({-1, 0, -2}) + Vec2(30, -25), Screen({1, 0, -2}) + Vec2(-38, 34),
                          Screen({-0.5f, 0, -2}), Screen({0.2f, 0, -2.4f}), Screen({1.4f, 0, -1.6f})};
  bool flipped = false;
  int flips = 0;
  for (const Vec2 at : presses) {
    Tap(at, {7, -5});
    flipped = !flipped;
    ++flips;
    EXPECT_EQ(row().flipped, flipped) << at.x << ", " << at.y;
    EXPECT_EQ(Manager::instance->flips, flips);
    EXPECT_TRUE(ButtonShown());
    game->RunFor(0.35);
  }
  // Off the row: an empty spot, a fixed cell, the end.
  for (const Vec3 at : {Vec3(2, 0, 2), Vec3(-2, 0, -2), Vec3(-1, 0, 2)}) {
    Tap(Screen(at));
    EXPECT_EQ(row().flipped, flipped);
  }
  EXPECT_EQ(Manager::instance->flips, flips);
}

TEST_F(FlipControlTest, APressWhileTheRowTurnsIsRefused) {
  Launch(0);
  const Vec2 at = Screen({0, 0, -2});
  Tap(at);
  game->RunFor(0.2);
  Tap(at);  // a quick double tap
  EXPECT_TRUE(row().flipped);
  EXPECT_EQ(Manager::instance->flips, 1);
  game->RunFor(0.15);
  Tap(at);
  EXPECT_FALSE(row().flipped);
  EXPECT_EQ(Manager::instance->flips, 2);
}

TEST_F(FlipControlTest, ASlowPressAndASweepAcrossTheBoardFlipOneRowOnce) {
  Launch(4);  // a row at z = 0 and a side row at x = 0, sharing (0, 0)
  game->scene().DeliverPointer(PointerKind::Down, Screen({-1, 0, 0}));
  for (int i = 1; i <= 30; ++i) {
    game->RunFrames(2);
    game->scene().DeliverPointer(PointerKind::Drag, Screen({-1.0f + 0.05f * i, 0, -0.06f * i}));
  }
  game->scene().DeliverPointer(PointerKind::Up, Screen({0.5f, 0, -1.8f}));
  EXPECT_TRUE(row().flipped);
  EXPECT_FALSE(side().flipped) << "the drag crossed the side row";
  EXPECT_EQ(Manager::instance->flips, 1);

  // Where they cross, the row turns; the side row by its own cells.
  game->RunFor(0.35);
  Tap(Screen({0, 0, 0}));
  EXPECT_FALSE(row().flipped);
  EXPECT_FALSE(side().flipped);
  game->RunFor(0.35);
  Tap(Screen({0, 0, 1}));
  EXPECT_TRUE(side().flipped);
  EXPECT_EQ(Manager::instance->flips, 3);
}

TEST_F(FlipControlTest, NothingFlipsOnceTheWalkersAreOffOrTheRoundIsDecided) {
  Launch(0);
  const Vec2 at = Screen({0, 0, -2});
  Tap(at);
  game->RunFor(0.35);
  Tap({270, 90});  // GO
  EXPECT_FALSE(gm().startActionButton->interactable);
  EXPECT_TRUE(row().flipped) << "a press on the button is not a press on the board";
  Tap(at);
  EXPECT_TRUE(row().flipped);
  EXPECT_EQ(Manager::instance->flips, 1);

  Launch(1);
  gm().FinishLevel(true);
  Tap(Screen({0, 0, -1}));
  EXPECT_FALSE(side().flipped);
  EXPECT_EQ(Manager::instance->flips, 0);
}

}  // namespace
}  // namespace fenceline
