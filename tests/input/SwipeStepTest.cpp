// The swipe step of the turn mode: how drag events vote for a direction,
// and what a decided direction does with the selected pad's figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/MovePadController.h"
#include "input/DragDirCreate.h"
#include "support/TurnGame.h"

namespace fenceline::testing {
namespace {

struct VoteCase {
  std::string name;
  std::vector<platform::Vec3> events;
  std::string decided;  // the direction word logged, or "" for none
  int decidedAt;        // the event (1-based) that decided it
};

void PrintTo(const VoteCase& c, std::ostream* os) { *os << c.name; }

std::vector<platform::Vec3> Times(int n, platform::Vec3 v) { return std::vector<platform::Vec3>(n, v); }

class SwipeVotes : public ::testing::TestWithParam<VoteCase> {};

TEST_P(SwipeVotes, DecideByTheFirstCounterPastTheThreshold) {
  const VoteCase& c = GetParam();
  TurnGame t("turns", 0);  // the player's figure on (0, 1)
  DragDirCreate& drag = t.game().Get<DragDirCreate>("DragDirCreate");
  t.Press({0, 1});
  ASSERT_TRUE(drag.hasPad);
  int decidedAt = 0;
  for (std::size_t i = 0; i < c.events.size(); ++i) {
    drag.GetDragDirection(c.events[i]);
    if (decidedAt == 0 && t.game().CountLog("Final Diris dirIs " + c.decided) > 0 && !c.decided.empty()) {
      decidedAt = static_cast<int>(i) + 1;
    }
  }
  if (c.decided.empty()) {
    EXPECT_EQ(drag.dirIntIs, -1);
    EXPECT_TRUE(t.m().allowShot);
    for (const std::string w : {"Up", "Down", "Right", "Left"}) EXPECT_FALSE(t.game().HasLog("Final Diris dirIs " + w));
  } else {
    EXPECT_EQ(decidedAt, c.decidedAt);
    EXPECT_EQ(drag.dirIntIs, -1) << "back to undecided after the step began";
    EXPECT_EQ(drag.dirCounters, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeVotes,
    ::testing::Values(VoteCase{"FiveEventsDecideNothing", Times(5, {0.0f, 1.0f, 0.0f}), "", 0},
                      // y exactly 0 counts as Down on every event, as often as Right.
                      VoteCase{"PurelyHorizontalDecidesDown", Times(6, {1.0f, 0.0f, 0.0f}), "Down", 6},
                      VoteCase{"SignFlipLetsTheSideWin",
                               {{0.2f, 0.98f, 0.0f},
                                {0.2f, -0.98f, 0.0f},
                                {0.2f, 0.98f, 0.0f},
                                {0.2f, -0.98f, 0.0f},
                                {0.2f, 0.98f, 0.0f},
                                {0.2f, -0.98f, 0.0f}},
                               "Right",
                               6},
                      VoteCase{"DiagonalUpRightDecidesUp", Times(6, {0.707f, 0.707f, 0.0f}), "Up", 6},
                      // x exactly 0 counts as Left: a straight swipe up ties, and up wins.
                      VoteCase{"StraightUpTiesWithLeftAndWins", Times(6, {0.0f, 1.0f, 0.0f}), "Up", 6}),
    [](const ::testing::TestParamInfo<VoteCase>& info) { return info.param.name; });

using Dir = TurnGame::Dir;

bool Lit(MovePadController& p) { return p.padPreposed->activeSelf() || p.padSelected->activeSelf(); }

TEST(SwipeStep, AnEmptyReachListReopensInputWithTheHighlightsGone) {
  TurnGame t("turns", 0);  // the player's figure on (0, 1): nothing below it
  t.Swipe({0, 1}, Dir::Down);
  EXPECT_TRUE(t.game().HasLog("No moves "));
  EXPECT_TRUE(t.m().allowShot) << "the player may swipe again";
  EXPECT_EQ(t.m().shotType, 0);
  for (auto [c, r] : {std::pair{0, 1}, {1, 1}, {2, 1}, {0, 0}, {0, 2}, {0, 3}}) {
    EXPECT_FALSE(Lit(t.Pad(c, r))) << c << "," << r;
  }
  EXPECT_FALSE(t.player().moveStarted);
  EXPECT_EQ(TurnGame::CellOf(t.player()).c, 0);
}

TEST(SwipeStep, TwoPadsInReachStepTheFigureTwoPads) {
  TurnGame t("turns", 0);
  t.Swipe({0, 1}, Dir::Up, 8, 0.05f);  // a wobbly swipe up
  EXPECT_TRUE(t.game().HasLog("We can move "));
  EXPECT_FALSE(t.m().allowShot) << "no further swipe while the step is under way";
  EXPECT_TRUE(t.player().moveStarted);
  // The unchosen directions go dark at once; the chosen one stays lit.
  EXPECT_FALSE(Lit(t.Pad(0, 2)));
  EXPECT_TRUE(Lit(t.Pad(1, 1)));
  EXPECT_TRUE(Lit(t.Pad(2, 1)));
  while (t.player().moveStarted) t.scene().RunFrame();
  EXPECT_EQ(TurnGame::CellOf(t.player()).c, 2);
  EXPECT_EQ(TurnGame::CellOf(t.player()).r, 1);
  EXPECT_EQ(t.Pad(2, 1).currentPerson.get(), &t.player());
  EXPECT_FALSE(t.Pad(0, 1).currentPerson) << "the old pad lets the figure go";
  EXPECT_FALSE(Lit(t.Pad(1, 1)));
  EXPECT_FALSE(Lit(t.Pad(2, 1)));
  const platform::Vec3 at = t.player().object().position();
  const platform::Vec3 pad = t.Pad(2, 1).gotoPos->position();
  EXPECT_NEAR(at.x, pad.x, 1e-3);
  EXPECT_NEAR(at.z, pad.z, 1e-3);
  EXPECT_TRUE(t.player().rb->isKinematic) << "held again where it stands";
  EXPECT_EQ(t.m().shotType, 3) << "the opponent answers";
}

// Only the player's own figure answers a swipe: from an empty pad or the
// opponent's, a decided swipe moves nothing and input opens again.
TEST(SwipeStep, ASwipeFromAPadWithoutThePlayersFigureMovesNothing) {
  for (TurnGame::Cell from : {TurnGame::Cell{3, 1}, TurnGame::Cell{6, 2}}) {
    SCOPED_TRACE(::testing::Message() << from.c << "," << from.r);
    TurnGame t("turns", 0);  // the opponent's figure on (6, 2)
    t.Swipe(from, Dir::Down);
    EXPECT_TRUE(t.game().HasLog("No moves "));
    EXPECT_FALSE(t.game().HasLog("GotoNextPad "));
    EXPECT_TRUE(t.m().allowShot);
    EXPECT_FALSE(Lit(t.Pad(from.c, from.r)));
    EXPECT_FALSE(Lit(t.Pad(from.c - 1, from.r)));
    EXPECT_EQ(TurnGame::CellOf(t.opponent()).c, 6);
  }
}

TEST(SwipeStep, AnUndecidedSwipeLetGoTakesItsHighlightsBack) {
  TurnGame t("turns", 0);
  t.Swipe({0, 1}, Dir::Up, 4);  // too short to decide
  EXPECT_FALSE(t.game().HasLog("Final Diris dirIs Up"));
  EXPECT_TRUE(t.m().allowShot);
  for (auto [c, r] : {std::pair{0, 1}, {1, 1}, {2, 1}, {0, 2}}) EXPECT_FALSE(Lit(t.Pad(c, r))) << c << "," << r;
  // The next press on the pad counts afresh. Its first drag event is
  // measured from where the last swipe left off, so it may vote the other
  // way: seven events make sure of six votes up.
  t.Swipe({0, 1}, Dir::Up, 7);
  EXPECT_TRUE(t.game().HasLog("Final Diris dirIs Up"));
}

}  // namespace
}  // namespace fenceline::testing
