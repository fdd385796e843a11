#include <gtest/gtest.h>

#include "board/MovePadController.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "round/DisplayController.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "state/Manager.h"
#include "support/GameFixture.h"
#include "tutorial/HandController.h"
#include "tutorial/TuteManager.h"

namespace fenceline {
namespace {

using testing::HeadlessGame;

enum class Look { Plain, Selected, Proposed };

Look LookOf(const MovePadController& pad) {
  if (pad.padSelected->activeSelf()) return Look::Selected;
  if (pad.padPreposed->activeSelf()) return Look::Proposed;
  return Look::Plain;
}

// The tutorial round of a --tutorial launch. Its round start ends at
// 0.2 s, so the tutorial start routine runs from there.
struct TutorialRound : ::testing::Test {
  HeadlessGame game{{.tutorial = true}};
  GameManager& gm = game.Get<GameManager>("GameManager");
  TuteManager& tute = game.Get<TuteManager>("TuteManager");
  Manager& m = *Manager::instance;
  static constexpr double kTuteSeq = 0.2;

  MovePadController& Pad(int c, int r) { return *(*m.cellHolder)[c][r]; }
  bool TuteHandShown() { return tute.handRt->object().activeSelf(); }
  bool HintHandShown() { return gm.handController->allHands.at(m.level)->activeSelf(); }
  std::vector<Look> PathLooks() {  // the three path pads that are no bombs on board 0
    return {LookOf(Pad(1, 0)), LookOf(Pad(2, 0)), LookOf(Pad(2, 1))};
  }
};

TEST_F(TutorialRound, DemonstrationLoopTimeline) {
  using L = Look;
  struct Step {
    double at;  // from the start of the tutorial routine
    std::vector<Look> looks;
  };
  const Step steps[] = {
      {0.18, {L::Plain, L::Plain, L::Plain}},          {0.21, {L::Plain, L::Plain, L::Plain}},
      {0.71, {L::Proposed, L::Plain, L::Plain}},       {1.21, {L::Proposed, L::Proposed, L::Plain}},
      {1.71, {L::Proposed, L::Proposed, L::Proposed}}, {2.68, {L::Proposed, L::Proposed, L::Proposed}},
      {2.71, {L::Plain, L::Plain, L::Plain}},          {3.71, {L::Plain, L::Plain, L::Plain}},
      {4.21, {L::Proposed, L::Plain, L::Plain}},
  };
  game.RunUntil(kTuteSeq + 0.18);
  EXPECT_TRUE(m.tuteRound);
  EXPECT_FALSE(game.HasLog("StartSeq "));
  EXPECT_FALSE(TuteHandShown()) << "not placed yet";
  EXPECT_FALSE(HintHandShown()) << "the demonstration's hand is the one hand of a tutorial round";
  for (const Step& s : steps) {
    game.RunUntil(kTuteSeq + s.at);
    SCOPED_TRACE(::testing::Message() << "at " << s.at);
    EXPECT_EQ(PathLooks(), s.looks);
  }
  EXPECT_EQ(game.CountLog("StartSeq "), 1);
  EXPECT_EQ(game.CountLog("DragTute "), 1);
  EXPECT_EQ(tute.tuteSeqList.size(), 4u);
  // The tutorial hand stands on the first pad of the path.
  EXPECT_TRUE(TuteHandShown());
  const platform::Vec3 first = game.scene().mainCamera()->WorldToScreenPoint(Pad(0, 0).gotoPos->position());
  EXPECT_NEAR(tute.handRt->object().position().x, first.x, 1e-3);
  EXPECT_NEAR(tute.handRt->object().position().y, first.y, 1e-3);
  // Pad (0, 0) is a bomb: the loop never leaves it looking plain.
  EXPECT_EQ(LookOf(Pad(0, 0)), Look::Selected);
  EXPECT_EQ(Pad(0, 0).colorId, 0);
}

TEST_F(TutorialRound, FirstPressStopsTheLoopWhereItStands) {
  game.RunUntil(kTuteSeq + 1.3);
  const auto before = PathLooks();
  ASSERT_TRUE(TuteHandShown());
  gm.OnPointerDown();
  EXPECT_FALSE(TuteHandShown());
  game.RunFor(4.0);
  EXPECT_EQ(PathLooks(), before);  // marked pads keep their look
  EXPECT_FALSE(tute.StartSeq.IsRunning());
  EXPECT_FALSE(TuteHandShown());
}

TEST_F(TutorialRound, DragTuteTwiceShowsFourAndResetsEight) {
  game.RunUntil(kTuteSeq + 0.15);
  tute.DragTute();  // before the loop starts
  game.RunUntil(kTuteSeq + 1.8);
  EXPECT_EQ(tute.tuteSeqList.size(), 8u);
  EXPECT_EQ(PathLooks(), (std::vector<Look>{Look::Proposed, Look::Proposed, Look::Proposed}));
  // The second copy of the path is reset with the first.
  Pad(2, 1).PathShowHighLight(0, false);
  game.RunUntil(kTuteSeq + 2.75);
  EXPECT_EQ(LookOf(Pad(2, 1)), Look::Plain);
}

TEST_F(TutorialRound, LostRoundIsResetWithoutBanner) {
  game.RunUntil(1.0);
  platform::Object* content = &gm.levelLogic->levelCont->object();
  const double t0 = game.time();
  gm.FinishLevel(true);
  EXPECT_TRUE(gm.hasFinished);
  EXPECT_FALSE(m.allowShot);
  game.RunUntil(t0 + 1.18);
  EXPECT_FALSE(game.HasLog("ResetCells "));
  game.RunUntil(t0 + 1.2);
  EXPECT_TRUE(game.HasLog("ResetCells "));
  game.RunUntil(t0 + 1.48);
  EXPECT_TRUE(gm.hasFinished);
  EXPECT_EQ(gm.tutesPlayed, 0);
  game.RunUntil(t0 + 1.5);
  EXPECT_FALSE(gm.hasFinished);
  EXPECT_EQ(gm.tutesPlayed, 1);
  EXPECT_TRUE(game.HasLog("StartTuteRound "));
  game.RunFor(3.0);
  EXPECT_EQ(game.audio().CountPlays("Fail"), 0);
  EXPECT_FLOAT_EQ(gm.dispCont->tryAgainText->alpha, 0.0f);
  EXPECT_EQ(&gm.levelLogic->levelCont->object(), content);  // not rebuilt
  EXPECT_FALSE(m.allowShot);

  gm.FinishLevel(true);  // a new loss is accepted again
  EXPECT_TRUE(gm.FinishLevelRoutineTute.IsRunning());
}

TEST_F(TutorialRound, LostAfterDrawingWallsGetsAFreshTutorialBoard) {
  game.RunUntil(1.0);
  // Straight up the middle: each half holds both colours.
  std::vector<platform::Vec3> line;
  for (float z = -4.8f; z <= 4.6f; z += 0.65f) line.push_back({0.0f, 0.0f, z});
  line.push_back({0.0f, 0.0f, 4.7f});
  game.Swipe(line);
  ASSERT_TRUE(game.HasLog("GoBoom ---- "));
  game.RunFor(6.0);
  EXPECT_EQ(game.audio().CountPlays("Fail"), 0);
  EXPECT_EQ(gm.tutesPlayed, 0);  // set-up of the fresh board counts anew
  EXPECT_EQ(m.level, 0);
  EXPECT_TRUE(m.allowShot);
  EXPECT_TRUE(m.tuteRound);
  EXPECT_FALSE(gm.hasFinished);
  EXPECT_EQ(game.CountLog("DragTute "), 2);
  EXPECT_EQ(tute.tuteSeqList.size(), 4u);
}

TEST_F(TutorialRound, WinEndsTheTutorial) {
  game.RunUntil(1.0);
  ASSERT_TRUE(TuteHandShown());
  gm.FinishLevel(false);  // a win without a press, as a walker's end zone gives it
  EXPECT_FALSE(TuteHandShown());
  EXPECT_FALSE(tute.StartSeq.IsRunning());
  game.RunFor(3.0);
  EXPECT_EQ(m.level, 1);
  EXPECT_FALSE(m.tuteRound);
  EXPECT_EQ(game.CountLog("DragTute "), 1);
  EXPECT_FALSE(TuteHandShown());
  EXPECT_TRUE(HintHandShown()) << "the second round begun shows the first-rounds hint";
}

// The loader's own finish path lays the new board's rows after the old
// board's; the tutorial works on the board in play.
TEST(LoaderFinishPath, DragTuteMarksPadsOfTheBoardInPlay) {
  HeadlessGame game;
  game.RunUntil(0.5);
  auto& loader = game.Get<LevelLogic>("LevelLogic");
  for (int i = 0; i < 3; ++i) {  // boards 1, 2, then 0 again
    loader.FinishLevel(false);
    game.RunFor(1.2);
  }
  Manager& m = *Manager::instance;
  ASSERT_EQ(m.level, 0);
  ASSERT_EQ(m.cellHolder->size(), 28u);
  const platform::Object* board = m.cellHolder->back().at(0)->object().parent();
  auto inPlay = [&m](int c, int r) -> MovePadController& { return *(*m.cellHolder)[21 + c][r]; };

  TuteManager& tute = game.Get<TuteManager>("TuteManager");
  tute.DragTute();
  ASSERT_EQ(tute.tuteSeqList.size(), 4u);
  for (const auto& pad : tute.tuteSeqList) {
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->object().parent(), board);
  }
  tute.StartSeq.Start(&game.Get<GameManager>("GameManager").object());
  game.RunFor(0.55);
  EXPECT_EQ(LookOf(inPlay(1, 0)), Look::Proposed);
  game.RunFor(2.0);  // the loop's plain pads, then the bomb looks back
  EXPECT_EQ(LookOf(inPlay(1, 0)), Look::Plain);
  EXPECT_EQ(LookOf(inPlay(0, 0)), Look::Selected);
  EXPECT_EQ(inPlay(0, 0).colorId, 0);
  for (const auto& line : game.log()) EXPECT_EQ(line.rfind("step aborted", 0), std::string::npos) << line;
}

TEST(NormalLaunch, TutorialStaysDormant) {
  HeadlessGame game;
  game.RunFor(3.0);
  EXPECT_FALSE(Manager::instance->tuteRound);
  EXPECT_FALSE(game.HasLog("DragTute "));
  EXPECT_FALSE(game.HasLog("StartSeq "));
}

}  // namespace
}  // namespace fenceline
