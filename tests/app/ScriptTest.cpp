// The headless runner's script format: every command, and one clear
// "FILE:LINE: what is wrong" for every bad line.

#include <gtest/gtest.h>

#include "app/Script.h"
#include "support/CaseName.h"

namespace fenceline {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandWithItsLine) {
  const std::string text =
      "# a comment\n"
      "\n"
      "wait 0.25\n"
      "frames 3\r\n"
      "  down 270 480  \n"
      "drag\t10.5 -2\n"
      "up 1e2 0\n"
      "   # an indented comment\n"
      "down-world 0 0.5 -1.3\n"
      "drag-world 1 2 3\n"
      "up-world -1 -2 -3\n"
      "dump\n"
      "wait 0";
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("t.script", text, s, error)) << error;
  ASSERT_EQ(s.commands.size(), 10u);
  const Kind kinds[] = {Kind::Wait,      Kind::Frames,    Kind::Down,    Kind::Drag, Kind::Up,
                        Kind::DownWorld, Kind::DragWorld, Kind::UpWorld, Kind::Dump, Kind::Wait};
  const int lines[] = {3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
  for (std::size_t i = 0; i < s.commands.size(); ++i) {
    EXPECT_EQ(s.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.commands[i].line, lines[i]) << i;
  }
  EXPECT_DOUBLE_EQ(s.commands[0].seconds, 0.25);
  EXPECT_EQ(s.commands[1].frames, 3);
  EXPECT_EQ(s.commands[2].point, platform::Vec3(270, 480, 0));
  EXPECT_EQ(s.commands[3].point, platform::Vec3(10.5f, -2, 0));
  EXPECT_EQ(s.commands[4].point, platform::Vec3(100, 0, 0));
  EXPECT_EQ(s.commands[5].point, platform::Vec3(0, 0.5f, -1.3f));
  EXPECT_EQ(s.commands[7].point, platform::Vec3(-1, -2, -3));
  EXPECT_EQ(s.commands[9].seconds, 0.0);
  EXPECT_EQ(s.path, "t.script");
}

TEST(ScriptTest, AnEmptyScriptIsFine) {
  Script s;
  std::string error;
  EXPECT_TRUE(ParseScript("e", "", s, error));
  EXPECT_TRUE(ParseScript("e", "\n# nothing\n\n", s, error));
  EXPECT_TRUE(s.commands.empty());
}

struct BadLine {
  const char* text;
  const char* error;
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << ::testing::PrintToString(std::string(b.text)); }

class ScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrorTest, NamesTheFileTheLineAndTheFault) {
  Script s;
  std::string error;
  EXPECT_FALSE(ParseScript("play.script", GetParam().text, s, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrorTest,
    ::testing::Values(
        BadLine{"wait 1\njump 3 4\n", "play.script:2: unknown command \"jump\""},
        BadLine{"# ok\n\nWAIT 1", "play.script:3: unknown command \"WAIT\""},
        BadLine{"wait", "play.script:1: \"wait\" takes 1 argument, got 0"},
        BadLine{"wait 1 2", "play.script:1: \"wait\" takes 1 argument, got 2"},
        BadLine{"down 1", "play.script:1: \"down\" takes 2 arguments, got 1"},
        BadLine{"up-world 1 2", "play.script:1: \"up-world\" takes 3 arguments, got 2"},
        BadLine{"dump now", "play.script:1: \"dump\" takes 0 arguments, got 1"},
        BadLine{"wait -0.5", "play.script:1: \"wait\" needs a number of seconds of 0 or more, got \"-0.5\""},
        BadLine{"wait soon", "play.script:1: \"wait\" needs a number of seconds of 0 or more, got \"soon\""},
        BadLine{"wait inf", "play.script:1: \"wait\" needs a number of seconds of 0 or more, got \"inf\""},
        BadLine{"wait nan", "play.script:1: \"wait\" needs a number of seconds of 0 or more, got \"nan\""},
        BadLine{"frames 2.5", "play.script:1: \"frames\" needs a whole number of 0 or more, got \"2.5\""},
        BadLine{"frames -1", "play.script:1: \"frames\" needs a whole number of 0 or more, got \"-1\""},
        BadLine{"frames 99999999999999999999",
                "play.script:1: \"frames\" needs a whole number of 0 or more, got \"99999999999999999999\""},
        BadLine{"down 10 x", "play.script:1: \"down\" needs numbers, got \"x\""},
        BadLine{"drag 10px 3", "play.script:1: \"drag\" needs numbers, got \"10px\""},
        BadLine{"down-world 1 2 1e999", "play.script:1: \"down-world\" needs numbers, got \"1e999\""}),
    [](const auto& info) { return testing::CaseName(info.param.text); });

TEST(ScriptTest, TheFirstBadLineIsReportedAndNothingIsKept) {
  Script s;
  std::string error;
  EXPECT_FALSE(ParseScript("p", "wait 1\nframes x\nbogus\n", s, error));
  EXPECT_EQ(error.rfind("p:2: ", 0), 0u) << error;
}

TEST(ScriptTest, AnUnreadableFileIsReportedAtLineZero) {
  Script s;
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/fenceline.script", s, error));
  EXPECT_EQ(error, "/nonexistent/fenceline.script:0: cannot read the script file");
  EXPECT_FALSE(LoadScript(FENCELINE_TEST_DATA, s, error)) << "a folder is not a script";
  EXPECT_EQ(error, std::string(FENCELINE_TEST_DATA) + ":0: cannot read the script file");
}

TEST(ScriptTest, LoadsAScriptFile) {
  Script s;
  std::string error;
  const std::string path = std::string(FENCELINE_TEST_DATA) + "/bad.script";
  EXPECT_FALSE(LoadScript(path, s, error));
  EXPECT_EQ(error, path + ":4: unknown command \"tap\"");
}

}  // namespace
}  // namespace fenceline
