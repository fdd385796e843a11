// Euler angles in the engine's convention and the 0..360 form.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/Math.h"
#include "support/CaseName.h"

namespace platform {
namespace {

// Compares plain numbers per component, with no wrapping: 359.999 read where 0 is expected fails
// even though the angles nearly coincide.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathTest, WrapDegreesGivesTheZeroTo360Form) {
  // The -1e-7f row guards a rounding trap: floats near 360 lie about 3e-5 apart, so adding 360 to
  // it gives exactly 360.0f, which is outside the half-open range and must come out as 0.
  const std::pair<float, float> cases[] = {{0, 0},     {359.5f, 359.5f}, {360, 0},    {-90, 270},
                                           {720, 0},   {-720, 0},        {400, 40},   {-1e-7f, 0},
                                           {-0.0f, 0}, {1080.5f, 0.5f},  {-180, 180}, {180, 180}};
  for (auto [in, out] : cases) {
    const float w = WrapDegrees(in);
    EXPECT_NEAR(w, out, 1e-4f) << in;
    EXPECT_GE(w, 0.0f) << in;
    EXPECT_LT(w, 360.0f) << in;
  }
}

struct EulerCase {
  Vec3 set;
  Vec3 read;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AnglesReadBackInTheZeroTo360Form) {
  // A quaternion holds no count of whole turns, so going through one folds a set angle of 400 to
  // 40 and -90 to 270.
  const Vec3 r = EulerFromQuat(QuatFromEuler(GetParam().set));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(r[i], 0.0f);
    EXPECT_LT(r[i], 360.0f);
  }
  ExpectNear(r, GetParam().read, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, EulerTest,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{-90, 0, 0}, {270, 0, 0}},
                                           EulerCase{{0, -45, 0}, {0, 315, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}},
                                           EulerCase{{0, 400, 0}, {0, 40, 0}}, EulerCase{{0, 0, -30}, {0, 0, 330}},
                                           EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-20, 200, -170}, {340, 200, 190}},
                                           EulerCase{{0, 180, 0}, {0, 180, 0}},
                                           // Past 90 the same turn is read with x back under 90.
                                           EulerCase{{100, 0, 0}, {80, 180, 180}}),
                         [](const auto& info) {
                           const Vec3 a = info.param.set;
                           // The name comes from the set angles alone, and googletest needs unique
                           // names within a suite, so two rows should not share the same set
                           // angles.
                           return fenceline::testing::CaseName(fmt::format("set {} {} {}", a.x, a.y, a.z));
                         });

TEST(MathTest, EulerAxesTurnAsTheBoardExpects) {
  // Yaw turns forward (+z) towards +x; a pitch of 90 looks straight down;
  // roll is applied first, yaw last.
  ExpectNear(QuatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
  ExpectNear(QuatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
  ExpectNear(QuatFromEuler({0, 0, 90}) * kRight, {0, 1, 0});
  const Quat zxy = QuatFromEuler({30, 40, 50});
  // The rightmost factor of a quaternion product acts first: roll 50 about z, then pitch 30 about
  // x, then yaw 40 about y. Swapping factors gives a different turn.
  const Quat byHand = QuatFromEuler({0, 40, 0}) * QuatFromEuler({30, 0, 0}) * QuatFromEuler({0, 0, 50});
  // Turned axes are compared instead of quaternion components because q and -q are the same turn.
  // Two axes are enough, since they fix the third.
  ExpectNear(zxy * kRight, byHand * kRight);
  ExpectNear(zxy * kUp, byHand * kUp);
}

TEST(MathTest, EveryTurnReadsBackAsTheSameTurn) {
  // Including straight up and down, where roll folds into yaw.
  for (float x : {0.0f, 45.0f, 89.0f, 90.0f, 135.0f, 270.0f, 300.0f}) {
    for (float y : {0.0f, 30.0f, 200.0f}) {
      for (float z : {0.0f, 45.0f, 350.0f}) {
        const Quat q = QuatFromEuler({x, y, z});
        const Quat back = QuatFromEuler(EulerFromQuat(q));
        // Angles can't be compared here: with x at 90 or 270 many yaw and roll pairs describe one
        // turn, and x at 135 reads back under 90 with the other two changed. Only the effect on
        // the axes has to match.
        ExpectNear(back * kForward, q * kForward, 2e-3f);
        ExpectNear(back * kUp, q * kUp, 2e-3f);
      }
    }
  }
}

}  // namespace
}  // namespace platform
