/*
 * Plays rounds of a headless game by calling the round manager directly, then reads the outcome
 * off texts, sounds, log lines and the saved store. A timing test notes the time of its report,
 * runs the game to a moment measured from it, and checks what has and has not happened by then.
 * The fixture starts from a round already in play. The tests without it build their own game,
 * because they look at it or change it before the first frame, or need a new one for each row of a
 * table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Settings.h"
#include "round/ConfettiController.h"
#include "round/DisplayController.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "state/Manager.h"
#include "support/GameFixture.h"
#include "tutorial/HandController.h"

namespace fenceline {
namespace {

using testing::HeadlessGame;

// The round is playing once its start sequence has run (0.2 s).
constexpr double kPlaying = 0.5;

// The references are bound during construction, before SetUp runs a frame, so the game has to be
// declared first and must already hold its objects by then.
struct RoundFixture : ::testing::Test {
  HeadlessGame game;
  GameManager& gm = game.Get<GameManager>("GameManager");
  Manager& m = *Manager::instance;

  void SetUp() override { game.RunUntil(kPlaying); }
  // levelCont turns false once the content is removed, so "(none)" marks the gap between two
  // boards.
  std::string Content() { return gm.levelLogic->levelCont ? gm.levelLogic->levelCont->object().name : "(none)"; }
  int Plays(const char* clip) { return game.audio().CountPlays(clip); }
  float Alpha(const platform::Ref<platform::Text>& t) { return t->alpha; }
};

TEST_F(RoundFixture, FirstRoundIsSetUpAndPlaying) {
  EXPECT_EQ(Content(), "Level0");
  EXPECT_TRUE(m.allowShot);
  EXPECT_FALSE(m.tuteRound);
  EXPECT_EQ(m.shotType, 1);
  EXPECT_EQ(m.gamesInSession, 1);
  EXPECT_FALSE(gm.hasFinished);
  EXPECT_EQ(gm.playerMovesText->text, "Moves: 4");
  EXPECT_EQ(game.CountLog("Begin gameManager"), 1);
  game.RunUntil(1.0);
  EXPECT_TRUE(game.HasLog("InitialStart"));
}

TEST_F(RoundFixture, WinAdvancesTheBoardOnTheTimeline) {
  const double t0 = game.time();
  gm.FinishLevel(false);
  EXPECT_TRUE(gm.hasFinished);
  EXPECT_FALSE(m.allowShot);
  EXPECT_EQ(Plays("Win"), 1);
  EXPECT_EQ(gm.confettiController->confettiPs->plays(), 1);

  // The win swap in numbers: nothing is removed up to 1.5 s, the old content is gone by 1.53 s,
  // and the next board is in place with input open by 1.73 s.
  game.RunUntil(t0 + 1.5);
  EXPECT_FALSE(game.HasLog("FinishLevelRout --- "));
  game.RunUntil(t0 + 1.53);
  EXPECT_TRUE(game.HasLog("FinishLevelRout --- "));
  EXPECT_EQ(Content(), "(none)");  // removed at the end of that frame, replaced 0.2 s later
  game.RunUntil(t0 + 1.73);
  EXPECT_EQ(Content(), "Level1");
  EXPECT_EQ(m.level, 1);
  EXPECT_EQ(game.store().GetInt("currentLevel"), 1);
  EXPECT_EQ(game.store().GetInt("realLevel"), 0);
  EXPECT_EQ(game.CountLog("Begin gameManager"), 2);
  EXPECT_TRUE(m.allowShot);
  EXPECT_FALSE(gm.hasFinished);
  EXPECT_EQ(Plays("Fail"), 0);
}

TEST_F(RoundFixture, BoardsCycleAndTheLastWinGoesBackToTheFirst) {
  // A report on a finished round is ignored, so each win has to wait for the swap before it; 2.0 s
  // covers the 1.73 s that takes.
  for (int expected : {1, 2, 3, 0}) {
    gm.FinishLevel(false);
    game.RunFor(2.0);
    EXPECT_EQ(m.level, expected);
    EXPECT_EQ(game.store().GetInt("currentLevel"), expected);
    EXPECT_EQ(Content(), "Level" + std::to_string(expected));
  }
}

TEST_F(RoundFixture, LossReplaysTheSameBoardAndSavesNothing) {
  const double t0 = game.time();
  // The first report decides the round. The other two arrive while hasFinished is set and must
  // leave no trace, hence one Fail, no Win and a single removal below.
  gm.FinishLevel(true);
  gm.FinishLevel(true);   // a second collision in the same frame
  gm.FinishLevel(false);  // and a late win report
  // A loss waits longer than a win: the content is gone by 2.11 s and the same board is back by
  // 2.2 s.
  game.RunUntil(t0 + 2.11);
  EXPECT_EQ(Content(), "(none)");
  game.RunUntil(t0 + 2.2);
  EXPECT_EQ(Plays("Fail"), 1);
  EXPECT_EQ(Plays("Win"), 0);
  EXPECT_EQ(game.CountLog("FinishLevelRout --- "), 1);
  EXPECT_EQ(game.CountLog("Begin gameManager"), 2);
  EXPECT_EQ(gm.confettiController->confettiPs->plays(), 0);
  EXPECT_EQ(m.level, 0);
  EXPECT_EQ(game.store().GetInt("currentLevel"), 0);
  EXPECT_EQ(Content(), "Level0");
  EXPECT_FALSE(gm.hasFinished);
}

TEST_F(RoundFixture, CollisionBeforeTheCheckEndsLosesTheRound) {
  gm.GoodRoundCheck = gm.StartRoutine(gm.GoodRoundCheckRout());
  // 1.9 s is just short of the two seconds the check waits. The 3.0 s run after the loss goes well
  // past that point, so a check left running would show up as a Win.
  game.RunFor(1.9);
  gm.FinishLevel(true);
  EXPECT_TRUE(game.HasLog("Killing good checkl"));
  game.RunFor(3.0);
  EXPECT_EQ(Plays("Win"), 0);
  EXPECT_EQ(Plays("Fail"), 1);
  EXPECT_EQ(m.level, 0);
}

TEST_F(RoundFixture, TheCheckWinsAfterTwoSecondsAndLaterCollisionsChangeNothing) {
  gm.GoodRoundCheck = gm.StartRoutine(gm.GoodRoundCheckRout());
  game.RunFor(1.95);
  EXPECT_EQ(Plays("Win"), 0);
  game.RunFor(0.1);
  EXPECT_EQ(Plays("Win"), 1);
  gm.FinishLevel(true);
  game.RunFor(2.0);
  EXPECT_EQ(Plays("Fail"), 0);
  EXPECT_EQ(m.level, 1);
}

TEST_F(RoundFixture, HintShowsInTheFirstTwoRoundsBegunOnly) {
  HandController& hands = *gm.handController;
  auto hintShown = [&] { return hands.tapAndDragText->alpha > 0.99f && hands.allHands[0]->activeSelf(); };
  EXPECT_EQ(hands.tapAndDragText->text, "Swipe to create walls");
  EXPECT_TRUE(hintShown());

  gm.FinishLevel(true);  // lose the first round: the replay is the second round begun
  EXPECT_FALSE(hands.allHands[0]->activeSelf());
  game.RunFor(2.7);
  EXPECT_TRUE(hintShown());
  EXPECT_EQ(m.gamesInSession, 2);

  // A press while input is closed is not accepted and hides nothing.
  m.allowShot = false;
  game.scene().DeliverPointer(platform::PointerKind::Down, {270.0f, 480.0f});
  game.scene().DeliverPointer(platform::PointerKind::Up, {270.0f, 480.0f});
  EXPECT_TRUE(hands.allHands[0]->activeSelf());
  m.allowShot = true;
  // The first accepted press hides it.
  game.scene().DeliverPointer(platform::PointerKind::Down, {270.0f, 480.0f});
  game.scene().DeliverPointer(platform::PointerKind::Up, {270.0f, 480.0f});
  game.RunFor(0.3);
  EXPECT_FALSE(hands.allHands[0]->activeSelf());
  EXPECT_FLOAT_EQ(hands.tapAndDragText->alpha, 0.0f);

  gm.FinishLevel(true);
  game.RunFor(2.7);
  EXPECT_EQ(m.gamesInSession, 3);
  EXPECT_FALSE(hands.allHands[0]->activeSelf());
  EXPECT_FLOAT_EQ(hands.tapAndDragText->alpha, 0.0f);
}

TEST_F(RoundFixture, FaderCoversTheSwapOfTheLevelContent) {
  const double t0 = game.time();
  EXPECT_FLOAT_EQ(gm.changer->alpha, 0.0f);
  gm.FinishLevel(false);
  // The changer must be opaque by the time the old content is removed, at about 1.53 s, or the
  // board would be seen to vanish. It is still clear at 1.28 s and full at 1.52 s.
  game.RunUntil(t0 + 1.28);
  EXPECT_FLOAT_EQ(gm.changer->alpha, 0.0f);
  game.RunUntil(t0 + 1.52);
  EXPECT_FLOAT_EQ(gm.changer->alpha, 1.0f);
  // The next round's start fades it out again from wherever it stands.
  game.RunUntil(t0 + 2.2);
  EXPECT_FLOAT_EQ(gm.changer->alpha, 0.0f);
}

TEST_F(RoundFixture, StartButtonShowsOnTheFirstFlipOfARound) {
  platform::Object& button = gm.startActionButton->object();
  EXPECT_FALSE(button.activeSelf());
  gm.ShowButton();
  EXPECT_TRUE(button.activeSelf());
  // The button is hidden by hand so that a later flip would show it again if the flip count were
  // not looked at; flips two and three leave it hidden.
  button.SetActive(false);
  gm.ShowButton();
  gm.ShowButton();
  EXPECT_FALSE(button.activeSelf());
  EXPECT_EQ(m.flips, 3);

  gm.ButtonTap();
  EXPECT_FALSE(gm.startActionButton->interactable);
  EXPECT_EQ(Plays("Click"), 1);

  gm.FinishLevel(true);
  game.RunFor(2.5);
  EXPECT_EQ(m.flips, 0);
  EXPECT_TRUE(gm.startActionButton->interactable);
}

TEST_F(RoundFixture, MovesLabelCountsDown) {
  gm.MoveUsed();
  EXPECT_EQ(gm.playerMovesText->text, "Moves: 3");
  gm.playerMoves = 9;
  gm.UpdateMoves();
  EXPECT_EQ(gm.playerMovesText->text, "Moves: 9");
}

TEST(MissingTemplate, AfterAWinTheScreenStaysFadedAndInputClosed) {
  HeadlessGame game;
  game.Get<LevelLogic>("LevelLogic").levels.pop_back();  // no board 3
  game.store().SetInt("currentLevel", 2);                // read by the first frame
  game.RunUntil(kPlaying);
  auto& gm = game.Get<GameManager>("GameManager");
  Manager& m = *Manager::instance;
  ASSERT_EQ(m.level, 2);
  // Winning board 2 leads to board 3, whose template is gone. The screen has faded to full by
  // then, and it is the start of the next round that clears it and opens input; that start does
  // not come, so both stay as the win left them.
  gm.FinishLevel(false);
  game.RunFor(4.0);
  EXPECT_EQ(m.level, 3);
  EXPECT_FALSE(gm.levelLogic->levelCont);
  EXPECT_FALSE(m.allowShot);
  EXPECT_FLOAT_EQ(gm.changer->alpha, 1.0f);
  EXPECT_EQ(game.CountLog("Begin gameManager"), 1);
  // After the removal, the load's own line and the one line saying why.
  const auto& log = game.log();
  const auto removed = std::find(log.begin(), log.end(), "FinishLevelRout --- ");
  ASSERT_NE(removed, log.end());
  EXPECT_EQ(std::vector<std::string>(removed + 1, log.end()),
            (std::vector<std::string>{"Manager.instance.level 3", "LoadLevel: no level template for board 3"}));
  // A press finds input closed.
  game.scene().DeliverPointer(platform::PointerKind::Down, {270.0f, 480.0f});
  game.scene().DeliverPointer(platform::PointerKind::Up, {270.0f, 480.0f});
  EXPECT_FALSE(m.hasStarted);
}

TEST(RoundCaptions, CompleteAndTryAgainTimelines) {
  struct Case {
    bool fail;
    double at;
    float complete, tick, tryAgain;
  };
  // Times from the deciding report.
  const Case cases[] = {
      {false, 0.0, 0.0f, 0.0f, 0.0f}, {false, 0.25, 1.0f, 0.0f, 0.0f}, {false, 0.55, 1.0f, 1.0f, 0.0f},
      {false, 1.5, 1.0f, 1.0f, 0.0f}, {false, 1.75, 0.0f, 0.0f, 0.0f}, {true, 0.1, 0.0f, 0.0f, 0.0f},
      {true, 0.3, 0.0f, 0.0f, 1.0f},  {true, 1.8, 0.0f, 0.0f, 1.0f},   {true, 2.05, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // A new game per row keeps the rows independent, with each time measured from its own t0. The
    // win captions come up one after the other, full by 0.25 s and 0.55 s, and are gone by 1.75 s;
    // the loss caption is full by 0.3 s and gone by 2.05 s.
    HeadlessGame game;
    game.RunUntil(kPlaying);
    auto& gm = game.Get<GameManager>("GameManager");
    const DisplayController& d = *gm.dispCont;
    const double t0 = game.time();
    gm.FinishLevel(c.fail);
    game.RunUntil(t0 + c.at);
    SCOPED_TRACE(::testing::Message() << (c.fail ? "loss" : "win") << " at " << c.at);
    EXPECT_FLOAT_EQ(d.completeText->alpha, c.complete);
    EXPECT_FLOAT_EQ(d.tickText->alpha, c.tick);
    EXPECT_FLOAT_EQ(d.tryAgainText->alpha, c.tryAgain);
  }
}

TEST(RoundCaptions, InvisibleFromCreation) {
  // No frame has run here, so the zero alphas come from setting the game up and not from a fade.
  HeadlessGame game;
  const auto& d = game.Get<DisplayController>("DisplayController");
  EXPECT_FLOAT_EQ(d.completeText->alpha, 0.0f);
  EXPECT_FLOAT_EQ(d.tickText->alpha, 0.0f);
  EXPECT_FLOAT_EQ(d.tryAgainText->alpha, 0.0f);
}

}  // namespace
}  // namespace fenceline
