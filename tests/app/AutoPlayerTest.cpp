// The bot on every default board: 50 rounds on each, headless, one launch
// a round so that every round starts on its board. Physics must give
// every separating line the win the solver predicts; where a line that
// leaves the colours joined is won anyway, the bot's summary lists it, and
// so does this test's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/AutoPlayer.h"
#include "content/ControlButtons.h"
#include "input/BoardReading.h"
#include "platform/Camera.h"
#include "round/GameManager.h"
#include "round/RestartController.h"
#include "state/Manager.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"

namespace fenceline::testing {
namespace {

struct SeedBlock {
  int board;
  int firstSeed;
};

constexpr int kSeedsPerCase = 10;  // 5 cases a board: 50 rounds

class AutoplayRounds : public ::testing::TestWithParam<SeedBlock> {};

TEST_P(AutoplayRounds, PhysicsAgreesOnEverySeparatingLine) {
  const SeedBlock block = GetParam();
  int disagreements = 0;
  for (int seed = block.firstSeed; seed < block.firstSeed + kSeedsPerCase; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    HeadlessGame game(HeadlessGame::Options{.seed = static_cast<std::uint64_t>(seed), .level = block.board});
    AutoPlayer bot(game.scene(), {.mix = 0.3, .seed = static_cast<std::uint64_t>(seed), .rounds = 1});
    for (int frame = 0; frame < 60 * 20 && !bot.done(); ++frame) {
      bot.Frame();
      game.RunFrames(1);
    }
    ASSERT_TRUE(bot.done()) << "no result within 20 s";
    const AutoPlayer::Round& round = bot.played().front();
    EXPECT_EQ(round.board, block.board);
    EXPECT_TRUE(round.drawn) << "the walls raised are the line's: " << AutoPlayer::Describe(round);
    EXPECT_TRUE(game.HasLog(AutoPlayer::Describe(round))) << "one log line a round";
    const auto summary = bot.Summary();
    if (round.predicted == AutoPlayer::Outcome::Won) {
      EXPECT_EQ(round.physics, AutoPlayer::Outcome::Won) << AutoPlayer::Describe(round);
    } else if (!round.agrees()) {
      ++disagreements;
      ASSERT_EQ(summary.size(), 2u);
      EXPECT_EQ(summary[1], "autoplay disagrees: " + AutoPlayer::Describe(round));
      std::printf("[autoplay] seed %d: %s\n", seed, AutoPlayer::Describe(round).c_str());
    }
    if (round.agrees()) {
      EXPECT_EQ(summary.size(), 1u);
    }
  }
  std::printf("[autoplay] board %d seeds %d-%d: %d disagreements on joining lines\n", block.board, block.firstSeed,
              block.firstSeed + kSeedsPerCase - 1, disagreements);
}

std::vector<SeedBlock> Blocks() {
  std::vector<SeedBlock> out;
  for (int board = 0; board < 4; ++board) {
    for (int first = 1; first <= 50; first += kSeedsPerCase) out.push_back({board, first});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(DefaultBoards, AutoplayRounds, ::testing::ValuesIn(Blocks()),
                         [](const ::testing::TestParamInfo<SeedBlock>& i) {
                           return "Board" + std::to_string(i.param.board) + "_Seeds" +
                                  std::to_string(i.param.firstSeed) + "to" +
                                  std::to_string(i.param.firstSeed + kSeedsPerCase - 1);
                         });

// The bot until it has played `rounds` rounds or `seconds` have passed.
void Play(HeadlessGame& game, AutoPlayer& bot, double seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && !bot.done(); ++frame) {
    bot.Frame();
    game.RunFrames(1);
  }
}

// Every level of the packs that are not won with a wall line, launched on
// its own: the bot wins it within the tries its plans need (a set of
// flips each try, four sets for two rows; a turn board at the first try).
struct LevelCase {
  std::string pack;
  int level;
  int tries;
};

class AutoplayLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutoplayLevels, TheBotWinsTheLevelWithinItsTries) {
  const LevelCase c = GetParam();
  HeadlessGame game(HeadlessGame::Options{.pack = c.pack, .level = c.level});
  AutoPlayer bot(game.scene(), {.mix = 0.0, .seed = 1, .rounds = c.tries});
  Play(game, bot, 200.0 * c.tries);
  ASSERT_TRUE(bot.done());
  bool won = false;
  for (const AutoPlayer::Round& r : bot.played()) {
    EXPECT_EQ(r.board, c.level) << "the level changes only on a win: " << AutoPlayer::Describe(r);
    EXPECT_NE(r.physics, AutoPlayer::Outcome::None) << AutoPlayer::Describe(r);
    EXPECT_EQ(r.kind, c.pack == "walkers" ? "flips" : "turns");
    won = won || r.physics == AutoPlayer::Outcome::Won;
    if (won) break;
  }
  EXPECT_TRUE(won) << "no win in " << c.tries << " tries";
  for (const std::string& line : game.log()) EXPECT_EQ(line.find("step aborted"), std::string::npos) << line;
}

std::vector<LevelCase> Levels() {
  std::vector<LevelCase> out;
  for (int level = 0; level < 6; ++level) out.push_back({"walkers", level, 4});
  for (const char* pack : {"turns", "paths"}) {
    for (int level = 0; level < 3; ++level) out.push_back({pack, level, 1});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Packs, AutoplayLevels, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<LevelCase>& i) {
                           return i.param.pack + "_level" + std::to_string(i.param.level);
                         });

// A press the bot did not plan began a line on the fresh board: the bot
// takes the round over, finishes the game's line from where it stands
// with the solver's shortest separating line from there, and reports the
// round with its result.
TEST(AutoplayStray, ALineAStrayPressBeganIsFinishedAndReported) {
  HeadlessGame game;
  game.RunFor(0.3);
  // One wall raised off the bot's plan, where board 0's straight line
  // across begins: a short drag along Top(1,3), at the right edge.
  const auto screen = [&](platform::Vec3 w) {
    const platform::Vec3 s = game.scene().mainCamera()->WorldToScreenPoint(w);
    return platform::Vec2{s.x, s.y};
  };
  game.scene().DeliverPointer(platform::PointerKind::Down, screen({1.6f, 0.0f, -3.35f}));
  game.scene().DeliverPointer(platform::PointerKind::Drag, screen({1.95f, 0.0f, -3.35f}));
  game.scene().DeliverPointer(platform::PointerKind::Drag, screen({2.3f, 0.0f, -3.35f}));
  game.scene().DeliverPointer(platform::PointerKind::Up, screen({2.3f, 0.0f, -3.35f}));
  game.scene().DeliverPointer(platform::PointerKind::EndDrag, screen({2.3f, 0.0f, -3.35f}));
  const solver::LineState begun = ReadLine(*game.Get<GameManager>("GameManager").dragDir);
  ASSERT_EQ(begun.steps, 1) << "one wall raised";
  ASSERT_EQ(begun.last, solver::Top(1, 3).id());
  ASSERT_TRUE(Manager::instance->allowShot);
  AutoPlayer bot(game.scene(), {.seed = 1, .rounds = 1});
  Play(game, bot, 20.0);
  ASSERT_EQ(bot.played().size(), 1u);
  const AutoPlayer::Round& r = bot.played().front();
  EXPECT_EQ(r.kind, "stray");
  EXPECT_EQ(r.physics, AutoPlayer::Outcome::Won) << "the line was finished with a separating one from its wall";
  EXPECT_TRUE(game.HasLog(AutoPlayer::Describe(r)));
  EXPECT_EQ(bot.Summary().back(), "autoplay also: 0 planned turns, 0 random turns, 0 flip plans, 1 stray lines");
}

// A press on the restart button while the walkers walk: the round ends
// with no result, so the bot gives it up, says so, and plays the fresh
// board as the same round instead of waiting out its time.
TEST(AutoplayRestart, ARestartedRoundIsPlayedAgain) {
  HeadlessGame game(HeadlessGame::Options{.pack = "walkers", .level = 0});
  AutoPlayer bot(game.scene(), {.mix = 0.0, .seed = 1, .rounds = 1});
  auto& gm = game.Get<GameManager>("GameManager");
  auto walking = [&] {
    const platform::Button* go = gm.startActionButton.get();
    return go && go->object().activeInHierarchy() && !go->interactable;
  };
  for (int frame = 0; frame < 60 * 10 && !walking(); ++frame) {
    bot.Frame();
    game.RunFrames(1);
  }
  ASSERT_TRUE(walking()) << "the bot pressed GO";
  auto& restart = game.Get<RestartController>(content::kRestartButton);
  ASSERT_TRUE(restart.CanRestart());
  restart.Restart();
  Play(game, bot, 25.0);
  ASSERT_TRUE(bot.done()) << "the fresh board was played to a result";
  EXPECT_TRUE(game.HasLog("autoplay round 1 board 0 restarted: played again"));
  const AutoPlayer::Round& r = bot.played().front();
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(r.physics, AutoPlayer::Outcome::Won) << AutoPlayer::Describe(r);
}

// A tutorial round that is lost plays no sound and shows no banner: the
// bot still sees it lost, and plays the replay as a round of its own.
TEST(AutoplayTutorial, ALostTutorialRoundIsReportedLost) {
  HeadlessGame game(HeadlessGame::Options{.tutorial = true});
  AutoPlayer bot(game.scene(), {.mix = 1.0, .seed = 2, .rounds = 2});
  Play(game, bot, 40.0);
  ASSERT_TRUE(bot.done());
  const AutoPlayer::Round& first = bot.played().front();
  EXPECT_EQ(first.kind, "random");
  EXPECT_EQ(first.physics, AutoPlayer::Outcome::Lost) << AutoPlayer::Describe(first);
  EXPECT_EQ(bot.played()[1].board, 0) << "the tutorial board is played again";
}

}  // namespace
}  // namespace fenceline::testing
