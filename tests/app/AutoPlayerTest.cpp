// The bot on every default board: 50 rounds on each, headless, one launch
// a round so that every round starts on its board. Physics must give
// every separating line the win the solver predicts; where a line that
// leaves the colours joined is won anyway, the bot's summary lists it, and
// so does this test's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/AutoPlayer.h"
#include "state/Manager.h"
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

}  // namespace
}  // namespace fenceline::testing
