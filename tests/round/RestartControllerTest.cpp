// The restart button as a player meets it: tapped through the real pointer
// path at its place on the screen, before and after the line sets off the
// bombs, during the fades, twice in a row, and in a tutorial round.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "audio/AudioManager.h"
#include "board/FenceController.h"
#include "content/ControlButtons.h"
#include "platform/Object.h"
#include "round/DisplayController.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "round/RestartController.h"
#include "rows/RowController.h"
#include "state/Manager.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"
#include "tutorial/TuteManager.h"

namespace fenceline {
namespace {

using platform::Vec3;
using testing::HeadlessGame;

constexpr double kPlaying = 0.5;  // the first round's fades are over
// Half the board's line across, between the pairs of bombs of board 0: it
// does not reach the right border, so nothing goes off.
const std::vector<Vec3> kHalfLine{{-1.95f, 0, -0.75f}, {0.0f, 0, -0.75f}};
// The whole line, border to border: the bombs go off and the round is won.
const std::vector<Vec3> kWholeLine{{-1.95f, 0, -0.75f}, {1.95f, 0, -0.75f}};

struct Restart {
  explicit Restart(HeadlessGame::Options options = {}) : game(options) {}
  HeadlessGame game;
  GameManager& gm = game.Get<GameManager>("GameManager");
  RestartController& restart = game.Get<RestartController>(content::kRestartButton);
  Manager& m = *Manager::instance;

  // A finger's tap on the button, where the screen shows it.
  void Tap() {
    const Vec3 at = restart.object().position();
    for (auto kind : {platform::PointerKind::Down, platform::PointerKind::Up, platform::PointerKind::EndDrag}) {
      game.scene().DeliverPointer(kind, {at.x, at.y});
    }
  }
  int InteriorWallsUp() {
    int n = 0;
    for (auto& w : *m.allFences) n += w && !w->isBorder && w->fenceUsed;
    return n;
  }
  platform::Object* Content() { return gm.levelLogic->levelCont ? &gm.levelLogic->levelCont->object() : nullptr; }
  // Runs `seconds`, keeping the most the try-again banner showed.
  float RunWatchingBanner(double seconds) {
    float most = 0.0f;
    const double end = game.time() + seconds;
    while (game.time() < end) {
      game.RunFrames(1);
      most = std::max(most, gm.dispCont->tryAgainText->alpha);
    }
    return most;
  }
};

TEST(RestartButton, BeforeTheBoomReplaysTheBoardWithoutFailOrBanner) {
  Restart r;
  r.game.RunUntil(kPlaying);
  r.game.Swipe(kHalfLine);
  r.game.RunFrames(1);
  ASSERT_GT(r.InteriorWallsUp(), 0);
  ASSERT_TRUE(r.restart.CanRestart());
  const platform::Ref<platform::Object> before(r.Content());

  r.Tap();
  EXPECT_EQ(r.game.CountLog("Restart"), 1);
  EXPECT_FALSE(r.m.allowShot) << "the old board takes no more walls";
  EXPECT_FLOAT_EQ(r.RunWatchingBanner(1.0), 0.0f) << "no banner";

  EXPECT_FALSE(before) << "the old level content is gone";
  ASSERT_NE(r.Content(), nullptr);
  EXPECT_EQ(r.Content()->name, "Level0") << "the same board";
  EXPECT_EQ(r.m.level, 0);
  EXPECT_EQ(r.InteriorWallsUp(), 0);
  EXPECT_EQ(r.game.audio().CountPlays("Fail"), 0);
  EXPECT_EQ(r.game.CountLog("FinishLevelRout --- "), 0) << "no round was finished";
  EXPECT_EQ(r.game.CountLog("Begin gameManager"), 2);
  EXPECT_EQ(r.m.gamesInSession, 2) << "a round begun, as after a loss";
  EXPECT_TRUE(r.m.allowShot);
  EXPECT_FALSE(r.gm.hasFinished);
  EXPECT_TRUE(r.restart.CanRestart());

  // The fresh board plays: the whole line sets off the bombs and wins.
  r.game.Swipe(kWholeLine);
  EXPECT_EQ(r.game.CountLog("GoBoom ---- "), 1);
  r.game.RunFor(2.2);
  EXPECT_EQ(r.game.audio().CountPlays("Win"), 1);
}

TEST(RestartButton, AfterTheBoomDoesNothingAndTheRoundPlaysOut) {
  Restart r;
  r.game.RunUntil(kPlaying);
  r.game.Swipe(kWholeLine);
  ASSERT_EQ(r.game.CountLog("GoBoom ---- "), 1);
  const platform::Ref<platform::Object> before(r.Content());
  r.game.RunFrames(1);
  EXPECT_FALSE(r.restart.CanRestart());
  EXPECT_FLOAT_EQ(r.restart.button->alpha, r.restart.waitingAlpha) << "the button says so";

  r.Tap();
  r.game.RunFor(0.5);
  r.Tap();
  EXPECT_EQ(r.game.CountLog("Restart"), 0);
  EXPECT_TRUE(before) << "the board stays while its crowds spread";
  r.game.RunFor(3.5);  // the check, the banner and the swap
  EXPECT_EQ(r.game.audio().CountPlays("Win"), 1);
  EXPECT_EQ(r.m.level, 1) << "the won round moves on as ever";
}

// Moments at which a tap must do nothing: the board is covered by a fade,
// or the round is decided or already being replaced.
struct Refusal {
  const char* when;
  std::function<void(Restart&)> reach;
  int restarts;  // "Restart" lines written by then
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.when; }

class RestartRefusedTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RestartRefusedTest, ATapDoesNothing) {
  Restart r;
  GetParam().reach(r);
  r.game.RunFrames(1);  // the button shows what a tap would do
  const int content = r.Content() ? 1 : 0;
  ASSERT_FALSE(r.restart.CanRestart());
  EXPECT_FLOAT_EQ(r.restart.button->alpha, r.restart.waitingAlpha);
  EXPECT_FLOAT_EQ(r.restart.icon->alpha, r.restart.waitingAlpha);
  r.Tap();
  EXPECT_EQ(r.game.CountLog("Restart"), GetParam().restarts);
  EXPECT_EQ(r.Content() ? 1 : 0, content);
  r.game.RunFor(3.0);
  EXPECT_EQ(r.game.CountLog("Restart"), GetParam().restarts) << "nothing was queued either";
}

INSTANTIATE_TEST_SUITE_P(Table, RestartRefusedTest,
                         ::testing::Values(Refusal{"the first round's fade", [](Restart& r) { r.game.RunUntil(0.3); },
                                                   0},
                                           Refusal{"the fade of a round begun after a loss",
                                                   [](Restart& r) {
                                                     r.game.RunUntil(kPlaying);
                                                     r.gm.FinishLevel(true);
                                                     r.game.RunFor(2.2);  // the new round's start
                                                   },
                                                   0},
                                           Refusal{"the try-again banner",
                                                   [](Restart& r) {
                                                     r.game.RunUntil(kPlaying);
                                                     r.gm.FinishLevel(true);
                                                     r.game.RunFor(0.5);
                                                   },
                                                   0},
                                           Refusal{"a restart already replacing the board",
                                                   [](Restart& r) {
                                                     r.game.RunUntil(kPlaying);
                                                     r.Tap();
                                                   },
                                                   1}),
                         [](const auto& info) { return testing::CaseName(info.param.when); });

// A walker level takes the same rule: while its walkers walk nothing has
// decided the round yet, so a restart puts them back on a fresh level.
TEST(RestartButton, OnAWalkerLevelStopsTheWalkAndLaysTheLevelAgain) {
  Restart r{{.pack = "walkers"}};
  r.game.RunUntil(kPlaying);
  r.gm.levelLogic->levelCont->rowConts.at(0)->Flip();  // the level's way to the end
  r.game.RunFor(0.4);
  r.gm.ShowButton();  // as the first flip does
  r.gm.ButtonTap();   // GO
  r.game.RunFor(0.5);
  ASSERT_FALSE(r.gm.hasFinished);
  ASSERT_TRUE(AudioManager::instance->IsPlaying("Walk"));
  const platform::Ref<platform::Object> before(r.Content());
  r.Tap();
  EXPECT_EQ(r.game.CountLog("Restart"), 1);
  r.game.RunFor(1.0);
  EXPECT_FALSE(AudioManager::instance->IsPlaying("Walk"));
  EXPECT_FALSE(before);
  ASSERT_NE(r.Content(), nullptr);
  EXPECT_FALSE(r.gm.startActionButton->object().activeSelf()) << "GO waits for the next first flip";
  EXPECT_TRUE(r.gm.startActionButton->interactable);
  EXPECT_EQ(r.game.audio().CountPlays("Fail"), 0);
}

TEST(RestartButton, InATutorialRoundTheTutorialGoesOnOnTheFreshBoard) {
  Restart r{{.tutorial = true}};
  TuteManager& tute = r.game.Get<TuteManager>("TuteManager");
  auto tuteHandShown = [&] { return tute.handRt->object().activeSelf(); };
  r.game.RunUntil(1.0);
  ASSERT_TRUE(r.m.tuteRound);
  ASSERT_TRUE(tuteHandShown());
  const platform::Ref<platform::Object> before(r.Content());

  r.Tap();
  EXPECT_EQ(r.game.CountLog("Restart"), 1);
  EXPECT_FALSE(tuteHandShown()) << "the demonstration stops with the press";
  // The demonstration loop goes on where the press stopped it, and its
  // hand shows again when the loop comes round to its first pad.
  EXPECT_FLOAT_EQ(r.RunWatchingBanner(4.5), 0.0f);
  EXPECT_FALSE(before);
  EXPECT_TRUE(r.m.tuteRound) << "still a tutorial round until the first win";
  EXPECT_TRUE(tuteHandShown()) << "the demonstration runs again on the fresh board";
  EXPECT_EQ(r.game.audio().CountPlays("Fail"), 0);
  EXPECT_EQ(r.game.CountLog("FinishLevelRout --- "), 0);
}

}  // namespace
}  // namespace fenceline
