// The arrow's two looks: which row governs them, the counter rule and the
// angle rule with its truncated angles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "rows/ArrowController.h"

namespace fenceline {
namespace {

// Drives one arrow on a bare scene, with no game around it, and reads the result from the material
// on its renderer. Start means that neither look was ever put on, which is how the tables express
// that a call changed nothing. CheckDirInter picks the look by the governing row, SwapDirs by the
// running counter, and the CheckDir variants by counter and angles together. The fixture keeps the
// log lines, so the tests can also tell a silent call from a logged one.
enum class Look { Start, First, Second };

// Members are built in the order declared, and each needs the one before: the scene takes the
// services, the object comes from the scene, the arrow from the object.
struct ArrowFixture {
  platform::Services services;
  platform::Scene scene{services};
  platform::Object& obj = scene.CreateObject("Arrow");
  ArrowController& arrow = obj.AddComponent<ArrowController>();
  ArrowFixture() {
    services.log.KeepLines(true);
    auto& mr = obj.AddComponent<platform::MeshRenderer>();
    // A name unlike look0 and look1, so that look() can tell an untouched arrow from one that was
    // given either look.
    mr.material.name = "start";
    arrow.baseMr = mr;
    arrow.mat0.name = "look0";
    arrow.mat1.name = "look1";
  }
  Look look() const {
    const std::string& n = arrow.baseMr->material.name;
    return n == "look0" ? Look::First : n == "look1" ? Look::Second : Look::Start;
  }
  const std::vector<std::string>& log() const { return services.log.lines(); }
};

// ---- Which row governs the look ----

struct GovernCase {
  const char* name;
  // In the table, 0 and 2 let the side row govern, 1 and 3 the row, while 4 and -1 leave the look
  // alone whatever is sent.
  int checkDirType;
  std::vector<int> increments;  // as flips send them: row 0/1, side row 2/3
  Look look;
};

class ArrowGovernTest : public ::testing::TestWithParam<GovernCase> {};

TEST_P(ArrowGovernTest, LookFollowsTheGoverningRow) {
  ArrowFixture f;
  f.arrow.checkDirType = GetParam().checkDirType;
  int sum = 0;
  // The look is read only after the last increment: for type 0, {3, 1} ends on the second look
  // because the 1 comes from the row, which does not govern.
  for (int inc : GetParam().increments) {
    f.arrow.CheckDirInter(inc);
    sum += inc;
  }
  EXPECT_EQ(f.look(), GetParam().look);
  // The counter adds up what both rows send, governing or not: {3, 1} leaves 4.
  EXPECT_EQ(f.arrow.dirNum, sum);
  EXPECT_TRUE(f.log().empty()) << "CheckDirInter writes no log line";
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowGovernTest,
                         ::testing::Values(GovernCase{"Side_RowFlipRightAfterCreation", 0, {1}, Look::First},
                                           GovernCase{"Side_SideFlipped", 0, {3}, Look::Second},
                                           GovernCase{"Side_RowFlipIgnoredWhileSideFlipped", 0, {3, 1}, Look::Second},
                                           GovernCase{"Side_SideBack", 2, {3, 2}, Look::First},
                                           GovernCase{"Side_RowStateUnknown", 2, {-1, 3}, Look::Start},
                                           GovernCase{"Row_SideFlipWhileRowUnflipped", 1, {3}, Look::First},
                                           GovernCase{"Row_SideFlipWhileRowFlipped", 1, {1, 3}, Look::Second},
                                           GovernCase{"Row_RowBack", 3, {1, 0}, Look::First},
                                           GovernCase{"Row_Negative", 3, {-1}, Look::Start},
                                           GovernCase{"None4_RowFlip", 4, {1}, Look::Start},
                                           GovernCase{"None4_SideFlip", 4, {3}, Look::Start},
                                           GovernCase{"NoneMinus1", -1, {1, 3, 0}, Look::Start}),
                         [](const ::testing::TestParamInfo<GovernCase>& info) { return std::string(info.param.name); });

// ---- The counter rule ----

TEST(ArrowSwapDirs, ZeroGivesTheFirstLookMinusOneTheSecondAnythingElseNothing) {
  // Other counts leave the look as it was rather than clearing it: {-1, -1} takes the second look
  // at -1 and still has it at -2.
  struct Case {
    std::vector<int> increments;
    Look look;
    int dirNum;
  };
  const std::vector<Case> cases = {
      {{-1}, Look::Second, -1}, {{-1, -1}, Look::Second, -2}, {{0}, Look::First, 0},
      {{2}, Look::Start, 2},    {{1, -1}, Look::First, 0},    {{-1, -1, 1}, Look::Second, -1},
  };
  for (const Case& c : cases) {
    // A fresh arrow for each case, since both the counter and the look carry over from call to
    // call.
    ArrowFixture f;
    for (int inc : c.increments) f.arrow.SwapDirs(inc);
    EXPECT_EQ(f.look(), c.look) << ::testing::PrintToString(c.increments);
    EXPECT_EQ(f.arrow.dirNum, c.dirNum);
    EXPECT_TRUE(f.log().empty()) << "silent unless logArrow";
  }
  ArrowFixture f;
  f.arrow.logArrow = true;
  f.arrow.SwapDirs(-1);
  // Takes the counter from -1 to 0, where SwapDirs would give the first look; the second one stays
  // and no further line is logged.
  f.arrow.UpdateFlip();
  EXPECT_EQ(f.arrow.dirNum, 0) << "UpdateFlip only counts";
  EXPECT_EQ(f.look(), Look::Second);
  EXPECT_EQ(f.log(), std::vector<std::string>{"dirNum -1"});
}

// ---- The angle rule ----

enum class Variant { Up, Down, Right, Plain };

// A single call on a fresh arrow, so the counter equals inc when the angles are checked.
struct AngleCase {
  const char* name;
  Variant variant;
  int inc;
  platform::Vec3 angles;  // the arrow's world Euler angles
  Look look;
  const char* line;  // the row's log line, or null for no match
};

class ArrowAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ArrowAngleTest, MatchesATableRowOnTruncatedAngles) {
  const AngleCase& c = GetParam();
  ArrowFixture f;
  f.arrow.logArrow = true;
  // Must come before the call, which reads the angles as they stand at that moment.
  f.obj.SetEulerAngles(c.angles);
  // The variants have tables of their own: with inc 1 and all angles 0, Up gives the first look,
  // Right the second and Plain no match.
  switch (c.variant) {
    case Variant::Up:
      f.arrow.CheckDirUp(c.inc);
      break;
    case Variant::Down:
      f.arrow.CheckDirDown(c.inc);
      break;
    case Variant::Right:
      f.arrow.CheckDirRight(c.inc);
      break;
    case Variant::Plain:
      f.arrow.CheckDir(c.inc);
      break;
  }
  EXPECT_EQ(f.look(), c.look);
  // Stops the test here if lines are missing, as the next two checks index into the log. The
  // counter and the angles are logged whether or not a row matches.
  ASSERT_GE(f.log().size(), 2u);
  EXPECT_EQ(f.log()[0], "dirNum " + std::to_string(c.inc));
  EXPECT_EQ(f.log()[1], platform::ToString(f.obj.eulerAngles()));
  if (c.line) {
    ASSERT_EQ(f.log().size(), 3u);
    EXPECT_EQ(f.log()[2], c.line);
  } else {
    EXPECT_EQ(f.log().size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArrowAngleTest,
    ::testing::Values(
        AngleCase{"Up1", Variant::Up, 1, {0, 0, 0}, Look::First, "Changed....1"},
        AngleCase{"Up2", Variant::Up, 0, {0, 0, 180}, Look::First, "Changed....2"},
        AngleCase{"Up3", Variant::Up, -1, {0, 0, 0}, Look::Second, "Changed....3"},
        AngleCase{"Up4", Variant::Up, 0, {0, 180, 180}, Look::Second, "Changed....4"},
        AngleCase{"Up5", Variant::Up, -1, {0, 180, 0}, Look::Second, "Changed....5"},
        AngleCase{"UpNoRowForDirNum", Variant::Up, 2, {0, 0, 0}, Look::Start, nullptr},
        AngleCase{"UpJustShortOf180IsNot180", Variant::Up, 0, {0, 179.99f, 180}, Look::Start, nullptr},
        AngleCase{"UpJustShortOf360IsNot0", Variant::Up, 1, {0, 359.99f, 0}, Look::Start, nullptr},
        AngleCase{"UpAFractionPastStillMatches", Variant::Up, 1, {0, 0.7f, 0}, Look::First, "Changed....1"},
        AngleCase{"Down3", Variant::Down, -1, {0, 0, 0}, Look::Second, "Changed....3"},
        AngleCase{"Right1", Variant::Right, 1, {0, 0, 0}, Look::Second, "Changed....1"},
        AngleCase{"Right3", Variant::Right, -1, {0, 0, 0}, Look::First, "Changed....3"},
        AngleCase{"Right4", Variant::Right, 0, {0, 180, 180}, Look::Second, "Changed....4"},
        AngleCase{"Plain00", Variant::Plain, -1, {0, 0, 0}, Look::Second, "The values are approximately the same 0 0"},
        AngleCase{"Plain180180",
                  Variant::Plain,
                  0,
                  {0, 180, 180},
                  Look::Second,
                  "The values are approximately the same 180 180"},
        AngleCase{
            "Plain0180", Variant::Plain, 0, {0, 0, 180}, Look::First, "The values are approximately the same 0 180"},
        AngleCase{
            "Plain1800", Variant::Plain, 1, {0, 180, 0}, Look::First, "The values are approximately the same 180 0"},
        AngleCase{"PlainUpsRowIsNotOne", Variant::Plain, 1, {0, 0, 0}, Look::Start, nullptr}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fenceline
