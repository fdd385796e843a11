// Approximate float equality: |b - a| < max(1e-6 * max(|a|, |b|), 8 * FLT_TRUE_MIN).

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/Approximately.h"
#include "support/CaseName.h"

namespace platform {
namespace {

struct Case {
  const char* what;
  float a;
  float b;
  bool equal;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ApproximatelyTest : public ::testing::TestWithParam<Case> {};

TEST_P(ApproximatelyTest, Table) {
  const Case& c = GetParam();
  EXPECT_EQ(Approximately(c.a, c.b), c.equal) << c.what << ": " << c.a << " vs " << c.b;
  EXPECT_EQ(Approximately(c.b, c.a), c.equal) << "symmetric";
}

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ApproximatelyTest,
    ::testing::Values(Case{"same", 1.0f, 1.0f, true}, Case{"zeros of both signs", 0.0f, -0.0f, true},
                      // Around 1 the bound is 1e-6: one float step (1.19e-7 above) is in,
                      // 1e-6 itself and more are out.
                      Case{"next float above 1", 1.0f, std::nextafter(1.0f, 2.0f), true},
                      Case{"1 + 9e-7", 1.0f, 1.0f + 9e-7f, true}, Case{"1 + 1.1e-6", 1.0f, 1.0f + 1.1e-6f, false},
                      Case{"1 - 9e-7", 1.0f, 1.0f - 9e-7f, true}, Case{"1 - 1.1e-6", 1.0f, 1.0f - 1.1e-6f, false},
                      // The bound scales with the larger magnitude.
                      Case{"1e6 + 0.5", 1e6f, 1e6f + 0.5f, true}, Case{"1e6 + 1.5", 1e6f, 1e6f + 1.5f, false},
                      Case{"1e-3 apart by 9e-10", 1e-3f, 1e-3f + 9e-10f, true},
                      Case{"1e-3 apart by 2e-9", 1e-3f, 1e-3f + 2e-9f, false},
                      // Near zero the floor of eight of the smallest denormal holds.
                      Case{"0 and 7 denormal steps", 0.0f, 7.0f * FLT_TRUE_MIN, true},
                      Case{"0 and 8 denormal steps", 0.0f, 8.0f * FLT_TRUE_MIN, false},
                      Case{"0 and FLT_MIN", 0.0f, FLT_MIN, false}, Case{"1e-30 and -1e-30", 1e-30f, -1e-30f, false},
                      // Quotients that are infinite or undefined never equal anything.
                      Case{"inf and 1", kInf, 1.0f, false}, Case{"inf and inf", kInf, kInf, false},
                      Case{"inf and -inf", kInf, -kInf, false}, Case{"NaN and 1", kNaN, 1.0f, false},
                      Case{"NaN and NaN", kNaN, kNaN, false},
                      Case{"largest and its negative", FLT_MAX, -FLT_MAX, false},
                      Case{"largest and itself", FLT_MAX, FLT_MAX, true}),
    [](const auto& info) { return fenceline::testing::CaseName(info.param.what); });

TEST(ApproximatelyQuotientTest, TheWallStepComparesQuotientsWithOne) {
  const float z = 0.65f * 3.0f;
  EXPECT_TRUE(Approximately(z / (0.65f * 3.0f), 1.0f));
  EXPECT_FALSE(Approximately(z / 0.0f, 1.0f));
  EXPECT_FALSE(Approximately(0.0f / 0.0f, 1.0f));
  EXPECT_FALSE(Approximately((z + 1.3f) / z, 1.0f));
}

}  // namespace
}  // namespace platform
