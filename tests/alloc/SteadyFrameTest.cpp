// A steady frame of the real game allocates nothing on the heap: neither a
// board waiting for its first touch nor a whole crowd spreading between the
// walls. Every allocation of this binary is counted (bench/
// CountingAllocator.cpp replaces operator new and Bullet's allocator), which
// is why these tests have a binary of their own.
#include <gtest/gtest.h>

#include <string>

#include "BurstRound.h"
#include "CountingAllocator.h"

namespace {

struct Case {
  std::string name;
  int figures;  // 0: the board before its first touch
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SteadyFrame : public ::testing::TestWithParam<Case> {};

TEST_P(SteadyFrame, AllocatesNothing) {
  const Case& c = GetParam();
  bench::BurstRound round(bench::BoardOf(c.figures));
  int frames = bench::kCrowdFrames;
  if (c.figures == 0) {
    round.scene().RunFor(1.0);
    frames = 120;
  } else {
    round.WarmUp();  // a world whose lists have met its crowds, as the game's after its first rounds
    ASSERT_EQ(round.board(), bench::BoardOf(c.figures)) << "every round of the cycle was won";
    round.SwipeWinningLine();
    round.RunUntilOut(c.figures);
    ASSERT_EQ(round.liveFigures(), c.figures);
  }
  for (int i = 0; i < frames; ++i) {
    const std::uint64_t before = bench::Allocations();
    round.scene().RunFrame();
    ASSERT_EQ(bench::Allocations() - before, 0u) << "frame " << i << " of the steady run";
  }
}

INSTANTIATE_TEST_SUITE_P(Rounds, SteadyFrame,
                         ::testing::Values(Case{"IdleBoard", 0}, Case{"Crowd240", 240}, Case{"Crowd360", 360}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
