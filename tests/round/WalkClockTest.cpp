// The walkers' time: shown from the start, counted once they are off, and
// a lost round when it runs out; a decided round stops it.
#include <gtest/gtest.h>

#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "round/WalkClock.h"
#include "support/GameFixture.h"

namespace fenceline {
namespace {

using testing::HeadlessGame;

// Runs a walkers level without a screen and watches its clock through the label, the log and the
// round's finished flag. Both tests run to 0.5 s before they reach the clock through GameManager,
// then start it by hand with StartClock. One lets the 8 seconds run out; the other decides the
// round half a second into the count.
HeadlessGame::Options FirstWalkerLevel() {
  HeadlessGame::Options o;
  o.pack = "walkers";
  return o;
}

TEST(WalkClock, CountsDownFromTheStartAndLosesTheRoundWhenTheTimeIsUp) {
  HeadlessGame game(FirstWalkerLevel());
  game.RunUntil(0.5);
  auto& gm = game.Get<GameManager>("GameManager");
  WalkClock& clock = *gm.levelLogic->levelCont->walkClock;
  ASSERT_EQ(clock.seconds, 8);
  EXPECT_EQ(clock.label->text, "Time 8");
  game.RunFor(2.0);
  EXPECT_EQ(clock.label->text, "Time 8") << "nothing counts before the walkers are off";

  clock.StartClock();
  clock.StartClock();  // once a round
  game.RunFor(1.0);
  EXPECT_EQ(clock.label->text, "Time 7");
  // 1.0 + 6.9 makes 7.9 s of the 8, so the round is still open; the next 0.2 s passes the mark.
  game.RunFor(6.9);
  EXPECT_FALSE(gm.hasFinished);
  EXPECT_FALSE(game.HasLog("Out of time"));
  game.RunFor(0.2);
  EXPECT_EQ(clock.label->text, "Time 0");
  EXPECT_EQ(game.CountLog("Out of time"), 1);
  EXPECT_TRUE(gm.hasFinished);
  EXPECT_EQ(game.audio().CountPlays("Fail"), 1);
}

TEST(WalkClock, ADecidedRoundStopsIt) {
  HeadlessGame game(FirstWalkerLevel());
  game.RunUntil(0.5);
  auto& gm = game.Get<GameManager>("GameManager");
  WalkClock& clock = *gm.levelLogic->levelCont->walkClock;
  clock.StartClock();
  game.RunFor(0.5);
  gm.FinishLevel(false);
  game.RunFor(1.0);
  EXPECT_EQ(clock.label->text, "Time 8");
  EXPECT_FALSE(clock.running());
  game.RunFor(8.0);
  EXPECT_FALSE(game.HasLog("Out of time"));
}

}  // namespace
}  // namespace fenceline
