// The one random source: seeded sequences and its two ranges.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"
#include "support/CaseName.h"

namespace platform {
namespace {

// Builds a fresh generator on each call, so the result depends on the seed and the count alone.
std::vector<std::uint32_t> Draw(std::uint64_t seed, int n) {
  Random r(seed);
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Next());
  return out;
}

TEST(RandomTest, TheSeedDecidesTheSequence) {
  EXPECT_EQ(Draw(7, 50), Draw(7, 50));
  EXPECT_NE(Draw(7, 50), Draw(8, 50));
  Random r(7);
  (void)r.Next();
  // One value has already been drawn, so the next check passes only if seeding discards that
  // progress.
  r.Seed(7);
  EXPECT_EQ(r.Next(), Draw(7, 1)[0]) << "seeding again starts the sequence over";
}

TEST(RandomTest, FloatRangeStaysInTheClosedRangeAndFillsIt) {
  Random r(3);
  float lo = 1.0f;
  float hi = 0.0f;
  double sum = 0.0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = r.Range(-0.3f, 0.3f);
    ASSERT_GE(v, -0.3f);
    ASSERT_LE(v, 0.3f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  // If draws are even over the 0.6 wide range, about 1 in 600 falls within 0.001 of each end, or
  // some 33 of the 20000, so both ends should be reached.
  EXPECT_LT(lo, -0.299f);
  EXPECT_GT(hi, 0.299f);
  EXPECT_NEAR(sum / kDraws, 0.0, 0.01);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f) << "a range of one point gives that point";
}

struct IntCase {
  int min;
  int maxExclusive;
};

class RandomIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomIntTest, IntRangeIsHalfOpenAndReachesEveryValue) {
  const auto [min, max] = GetParam();
  Random r(11);
  std::set<int> seen;
  // The widest row, 100 to 167, has 67 values, so 4000 draws give each about 60 chances. The fixed
  // seed keeps the outcome repeatable.
  for (int i = 0; i < 4000; ++i) {
    const int v = r.Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LT(v, max);
    seen.insert(v);
  }
  // With each draw already held inside the bounds, a set of max - min distinct values means none
  // was missed: six for -3 to 3.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min));
}

INSTANTIATE_TEST_SUITE_P(Table, RandomIntTest,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{0, 4}, IntCase{-3, 3}, IntCase{0, 28},
                                           IntCase{100, 167}),
                         [](const auto& info) {
                           return fenceline::testing::CaseName(
                               fmt::format("{} to {}", info.param.min, info.param.maxExclusive));
                         });

TEST(RandomTest, AnEmptyIntRangeGivesItsMinimum) {
  Random r(5);
  EXPECT_EQ(r.Range(4, 4), 4);
  // A reversed range counts as empty too, so the minimum 4 comes back even though it lies above
  // the maximum 2.
  EXPECT_EQ(r.Range(4, 2), 4);
  Random wide(5);
  for (int i = 0; i < 100; ++i) {
    // The span here is 4294967295, which does not fit in an int, so computing max - min in int
    // would overflow.
    const int v = wide.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(v, std::numeric_limits<int>::max());
  }
}

}  // namespace
}  // namespace platform
