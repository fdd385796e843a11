/*
 * Checks the tutorial hand and its prompts by starting them on a headless game, stepping the clock
 * to chosen moments and reading position, scale, alpha and text. The Overlay tests call
 * HandController directly between two marker objects placed on the board. The HandAnimation tests
 * look at the HandTrace objects instead: one follows the hand along its path, and the last feeds
 * each board's path back in as a real swipe to see that it wins. Expected times are relative to a
 * game time noted just before the call under test.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "state/Manager.h"
#include "support/GameFixture.h"
#include "tutorial/HandController.h"
#include "tutorial/HandTrace.h"

namespace fenceline {
namespace {

using testing::HeadlessGame;

struct Overlay : ::testing::Test {
  HeadlessGame game;
  // Initialised from game, so it must stay declared after it.
  HandController& hands = game.Get<HandController>("HandController");
  platform::Object* band = nullptr;
  platform::Object* peg = nullptr;

  void SetUp() override {
    // Half a second in, the launch has settled before the markers appear. They differ in both x
    // and z, so a hand at the wrong end shows up on either screen axis.
    game.RunUntil(0.5);
    game.scene().Build([&](platform::Scene& s) {
      band = &s.CreateObject("Band");
      band->localPosition = {-1.3f, 0.0f, -2.0f};
      peg = &s.CreateObject("Peg");
      peg->localPosition = {1.3f, 0.0f, 2.0f};
    });
  }
  platform::Vec3 Screen(const platform::Object& o) {
    return game.scene().mainCamera()->WorldToScreenPoint(o.position());
  }
  platform::Vec3 HandPos() { return hands.tapHandImage->object().position(); }
  float HandAlpha() { return hands.tapHandImage->alpha; }
  float Scale() { return hands.tapHand->localScale.x; }
};

TEST_F(Overlay, DragDemonstrationCycleTimeline) {
  struct Step {
    double at;
    float alpha;  // of the hand image
    float scale;  // of the tap hand
    bool atGoal;  // hand image at the goal's screen point
  };
  struct Case {
    bool scaleOn;
    double cycle;
    std::vector<Step> steps;
  };
  // Times from the start of a cycle, on frame boundaries.
  const Case cases[] = {
      {true,
       2.0,
       {{0.2, 1.0f, 1.0f, false},
        {0.4, 1.0f, 2.5f, false},
        {1.1, 1.0f, 2.5f, true},
        {1.5, 1.0f, 1.0f, true},
        {1.7, 1.0f, 2.5f, true},
        {1.9, 0.0f, 2.5f, true}}},
      {false,
       1.4,
       {{0.2, 1.0f, 1.0f, false},
        {0.4, 1.0f, 1.0f, false},
        {0.9, 1.0f, 1.0f, true},
        {1.1, 1.0f, 1.0f, true},
        {1.3, 0.0f, 1.0f, true}}},
  };
  // Both variants run on the same game, one after the other, so each must leave the hand hidden
  // and at rest for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaleOn ? "scaleOn" : "no scale");
    const double t0 = game.time();
    hands.StartTapHandFirst(*band, true, *peg, c.scaleOn);
    const platform::Vec3 b = Screen(*band);
    const platform::Vec3 g = Screen(*peg);
    EXPECT_NEAR(HandPos().x, b.x, 1e-3);
    // The second argument asks for the long distance, which starts the hand 300 pixels below the
    // start point.
    EXPECT_NEAR(HandPos().y, b.y - 300.0f, 1e-3);
    // A second cycle shows that the timeline repeats without drift: with scaling, step 1.1 is then
    // read at t0 + 2.0 + 1.1 = t0 + 3.1.
    for (int cycle = 0; cycle < 2; ++cycle) {
      for (const Step& s : c.steps) {
        game.RunUntil(t0 + cycle * c.cycle + s.at);
        SCOPED_TRACE(::testing::Message() << "cycle " << cycle << " at " << s.at);
        EXPECT_NEAR(HandAlpha(), s.alpha, 1e-4);
        EXPECT_NEAR(Scale(), s.scale, 1e-4);
        if (s.atGoal) {
          EXPECT_NEAR(HandPos().x, g.x, 1e-2);
          EXPECT_NEAR(HandPos().y, g.y, 1e-2);
        }
      }
      // Between cycles the hand goes back below the start point.
      game.RunUntil(t0 + (cycle + 1) * c.cycle + 0.01);
      EXPECT_NEAR(HandPos().y, b.y - 300.0f, 1e-3);
    }
    hands.StopTapHand();
    // Gives the stop's fade time to finish; without it the next case could begin with the hand
    // partly visible.
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
  }
}

TEST_F(Overlay, LongDistanceSticks) {
  hands.StartTapHandFirst(*band, true, *peg, false);
  hands.StopTapHand();
  // Passes false this time, yet the distance is still expected to be 300: once asked for, the long
  // distance outlives a stop and a new start.
  hands.StartTapHandFirst(*band, false, *peg, false);
  EXPECT_FLOAT_EQ(hands.distAway, 300.0f);
  EXPECT_NEAR(HandPos().y, Screen(*band).y - 300.0f, 1e-3);
}

TEST_F(Overlay, PickedUpEndsTheCyclesButKeepsTheHand) {
  const double t0 = game.time();
  hands.StartTapHandFirst(*band, false, *peg, false);
  game.RunUntil(t0 + 0.5);  // the move to the goal is under way
  hands.PickedUpTextOnly();
  EXPECT_EQ(hands.tapAndDragText->text, "DROP IN SPOT!");
  // Longer than two of the 1.4 s unscaled cycles, so a cycle still alive would have faded the hand
  // or sent it back below the start.
  game.RunFor(3.0);
  const platform::Vec3 g = Screen(*peg);
  EXPECT_NEAR(HandPos().x, g.x, 1e-2);  // the tween under way still completes
  EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);   // and no later step fades it
}

TEST_F(Overlay, PromptTexts) {
  hands.StartTapText(true);
  EXPECT_EQ(hands.tapAndDragText->text, "TAP TO TURN");
  game.RunFor(0.25);
  EXPECT_FLOAT_EQ(hands.tapAndDragText->alpha, 1.0f);
  hands.StartLetGo();
  EXPECT_EQ(hands.tapAndDragText->text, "LET GO TO DROP!");
  EXPECT_FLOAT_EQ(hands.tapAndDragText->alpha, 1.0f);
  // Shown at once by hand, because otherwise the hand's alpha might already be 0 and the check
  // after EndLetGo would prove nothing.
  hands.tapHandImage->CrossFadeAlpha(1.0f, 0.0f);
  hands.EndLetGo();
  game.RunFor(0.25);
  EXPECT_FLOAT_EQ(hands.tapAndDragText->alpha, 0.0f);
  EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
  hands.ChangeTapText("any");
  EXPECT_EQ(hands.tapAndDragText->text, "any");
}

TEST_F(Overlay, WrongMoveTwiceStaysASecondAfterTheLatest) {
  const double t0 = game.time();
  hands.WrongMove();
  game.RunUntil(t0 + 0.5);
  EXPECT_EQ(hands.cantMoveText->text, "CAN'T MOVE THERE!");
  // Restarts the wait at 0.5 s. The message should now hold until about 1.5 s, so 1.45 still reads
  // full, 1.75 is fading and 1.95 is gone.
  hands.WrongMove();
  game.RunUntil(t0 + 1.45);
  EXPECT_FLOAT_EQ(hands.cantMoveText->alpha, 1.0f);  // the first one's fade-out never came
  game.RunUntil(t0 + 1.75);
  EXPECT_LT(hands.cantMoveText->alpha, 1.0f);
  game.RunUntil(t0 + 1.75 + 0.2);
  EXPECT_FLOAT_EQ(hands.cantMoveText->alpha, 0.0f);
}

TEST_F(Overlay, SwipeDemonstrationOnlyInTheFirstRounds) {
  // Three is the first count that shows no demonstration and two is the last that does. The tween
  // count proves that nothing was started, where alpha alone could just mean not yet visible.
  Manager::instance->gamesInSession = 3;
  hands.StartDragHand();
  game.RunFor(0.3);
  EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
  EXPECT_EQ(game.scene().tweens().CountFor(hands.tapHandImage->object()), 0u);

  Manager::instance->gamesInSession = 2;
  const double t0 = game.time();
  hands.StartDragHand();
  EXPECT_NEAR(HandPos().x, hands.origHandPos.x, 1e-3);
  game.RunUntil(t0 + 0.3);
  hands.StopDragHand();
  // Late enough for the stop's own fade to be over and still before the swing at 0.6 s, so no
  // tween should be left on the hand.
  game.RunUntil(t0 + 0.55);
  EXPECT_EQ(game.scene().tweens().CountFor(hands.tapHandImage->object()), 0u);
  // The swing the swipe routine starts at 0.6 s still starts, and runs on.
  game.RunUntil(t0 + 1.2);
  EXPECT_EQ(game.scene().tweens().CountFor(hands.tapHandImage->object()), 1u);

  Manager::instance->gamesInSession = 3;
  hands.tapHandImage->CrossFadeAlpha(1.0f, 0.0f);
  // Past the first rounds the stop does nothing either: a hand made visible beforehand keeps its
  // alpha of 1.
  hands.StopDragHand();
  game.RunFor(0.5);
  EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);
}

TEST(HandAnimation, TracesTheBoardsSwipeWhileShown) {
  HeadlessGame game;
  game.RunUntil(0.5);
  auto& trace = game.Get<HandTrace>("HandAnimation0");
  const platform::Vec3 last = game.scene().mainCamera()->WorldToScreenPoint(trace.path.back());
  // A 0.3 s lead-in, then one step between each two path points, so 5 points take 4 steps; the
  // last 0.05 s is margin to arrive.
  game.RunFor(0.3 + trace.secondsPerStep * static_cast<double>(trace.path.size() - 1) + 0.05);
  const platform::Vec3 at = trace.object().position();
  EXPECT_NEAR(at.x, last.x, 1.0);
  // The image hangs below the traced point by fingertipOffset, so that the fingertip, not the
  // image's own position, touches the path.
  EXPECT_NEAR(at.y, last.y - trace.fingertipOffset, 1.0);
  EXPECT_FLOAT_EQ(trace.image->alpha, 1.0f);

  auto& gm = game.Get<GameManager>("GameManager");
  // Calls the handler directly, with no pointer event. Five seconds on, the start count is still
  // 1, so the trace did not begin again while hidden.
  gm.OnPointerDown();  // the first touch hides it
  game.RunFor(5.0);
  EXPECT_FALSE(trace.object().activeSelf());
  EXPECT_FLOAT_EQ(trace.image->alpha, 0.0f);
  EXPECT_EQ(trace.cyclesStarted(), 1);
}

}  // namespace
}  // namespace fenceline

namespace fenceline {
namespace {

// The hint must show a swipe that really wins: played through the real
// input path, each board's hand swipe separates the colours.
TEST(HandAnimation, EachBoardsSwipeWins) {
  for (int board = 0; board < 4; ++board) {
    SCOPED_TRACE(::testing::Message() << "board " << board);
    // A new game for each board, destroyed before the next is made, since Manager::instance is
    // shared by the whole process.
    testing::HeadlessGame game;
    // Must come before the first frame, which is when the stored board index is read.
    game.store().SetInt("currentLevel", board);
    game.RunUntil(0.5);
    // Stops here if the launch chose another board, as the hand looked up next would not belong to
    // the one in play.
    ASSERT_EQ(Manager::instance->level, board);
    const auto& trace = game.Get<HandTrace>("HandAnimation" + std::to_string(board));
    game.Swipe(trace.path);
    ASSERT_TRUE(game.HasLog("GoBoom ---- "));
    // Outlasts the 2 s between the boom and a won round, so the result sound has been played by
    // the time it is counted.
    game.RunFor(2.5);
    EXPECT_EQ(game.audio().CountPlays("Win"), 1);
    EXPECT_EQ(game.audio().CountPlays("Fail"), 0);
  }
}

}  // namespace
}  // namespace fenceline
