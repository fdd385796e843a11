// The headless runner's script format: every command, and one clear
// "FILE:LINE: what is wrong" for every bad line.

#include <gtest/gtest.h>

#include "app/Script.h"

namespace fenceline {
namespace {

using Kind = ScriptCommand::Kind;

// One text with all the forms that must pass: blanks before and after, a tab between words, CRLF,
// an exponent, and a last line without a newline. Line numbers count every line, comments and
// empty ones included.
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
  // Ten commands from thirteen lines, in the order they were written.
  const Kind kinds[] = {Kind::Wait,      Kind::Frames,    Kind::Down,    Kind::Drag, Kind::Up,
                        Kind::DownWorld, Kind::DragWorld, Kind::UpWorld, Kind::Dump, Kind::Wait};
  const int lines[] = {3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
  for (std::size_t i = 0; i < s.commands.size(); ++i) {
    EXPECT_EQ(s.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.commands[i].line, lines[i]) << i;
  }
  EXPECT_DOUBLE_EQ(s.commands[0].seconds, 0.25);
  EXPECT_EQ(s.commands[1].frames, 3);
  // Screen commands give two numbers and the point's z stays 0; only the "-world" forms fill all
  // three.
  EXPECT_EQ(s.commands[2].point, platform::Vec3(270, 480, 0));
  // The literals are floats because points are kept as 32-bit values.
  EXPECT_EQ(s.commands[3].point, platform::Vec3(10.5f, -2, 0));
  // 1e2 is read as 100: exponents are allowed in coordinates.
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
  // Comments and empty lines alone give a script that parses, with no commands.
  EXPECT_TRUE(ParseScript("e", "\n# nothing\n\n", s, error));
  EXPECT_TRUE(s.commands.empty());
}

// One script and what it must give: the commands, each as ScriptLine()
// writes it back (the numbers as the game keeps them), or the error after
// "play.script:".
struct ContractCase {
  const char* name;
  // A std::string and not a char pointer, because one case has a NUL inside its text and a pointer
  // would end there.
  std::string text;
  // For a good script, the commands joined by newlines; for a bad one, the message from its line
  // number on. One field serves both, since a case can only end one way.
  std::string expected;
};

// Failures show the case's name; some of the texts are thousands of characters long or hold
// control characters.
void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

class ScriptContractTest : public ::testing::TestWithParam<ContractCase> {};

TEST_P(ScriptContractTest, GivesTheCommandsOrTheError) {
  Script s;
  std::string error;
  const bool ok = ParseScript("play.script", GetParam().text, s, error);
  std::string got;
  if (ok) {
    // Writing each command back shows the values after parsing, not as typed: "drag +1.5 .5" comes
    // back as "drag 1.5 0.5". The newline goes before every command but the first, so expected
    // texts have none at the end.
    for (const ScriptCommand& c : s.commands) got += (got.empty() ? "" : "\n") + ScriptLine(c);
  } else {
    // rfind with position 0 tests for a prefix only. It is fatal because the next line cuts that
    // many characters off unseen.
    ASSERT_EQ(error.rfind("play.script:", 0), 0u) << error;
    got = error.substr(std::string("play.script:").size());
    // A failed parse must leave no commands behind, so that nobody can run the good half of a bad
    // script.
    EXPECT_TRUE(s.commands.empty());
  }
  EXPECT_EQ(got, GetParam().expected);
}

// Far over the 40 characters an error quotes, while kForty sits exactly on the limit and must come
// through whole.
const std::string kLong(10000, 'a');
const std::string kForty(40, 'b');
std::string Repeat(const std::string& s, int n) {
  // Repeats bytes, not characters: "\xc3\xa9" is one two-byte character, so 41 of them make 82
  // bytes.
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

using namespace std::string_literals;

// The day limit is the same for both commands: 86400 s at 60 frames a second is 5184000 frames,
// and one more is refused. Points go down to float precision: 1e-40 survives as a subnormal,
// 1e-320 becomes 0, 1e39 is too large. A cut falls between characters: 41 two-byte ones keep 40,
// or 80 bytes. Bytes that are not UTF-8 keep 160, four for each of the 40 places. The ""s suffix
// keeps the NUL in its text, which a plain literal would lose on conversion.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptContractTest,
    ::testing::Values(
        // Commands and their argument counts.
        ContractCase{"UnknownCommand", "wait 1\njump 3 4\n", "2: unknown command \"jump\""},
        ContractCase{"NamesAreLowerCase", "# ok\n\nWAIT 1", "3: unknown command \"WAIT\""},
        ContractCase{"WaitWithoutSeconds", "wait", "1: \"wait\" takes 1 argument, got 0"},
        ContractCase{"WaitWithTwo", "wait 1 2", "1: \"wait\" takes 1 argument, got 2"},
        ContractCase{"DownWithOne", "down 1", "1: \"down\" takes 2 arguments, got 1"},
        ContractCase{"UpWorldWithTwo", "up-world 1 2", "1: \"up-world\" takes 3 arguments, got 2"},
        ContractCase{"DumpWithOne", "dump now", "1: \"dump\" takes 0 arguments, got 1"},
        ContractCase{"NoCommentAfterACommand", "dump # now", "1: \"dump\" takes 0 arguments, got 2"},
        // Numbers are decimal and finite, as the game keeps them.
        ContractCase{"SignsAndBareFractions", "drag +1.5 .5\nup 2. -0\ndown 1E2 -1e+1",
                     "drag 1.5 0.5\nup 2 -0\ndown 100 -10"},
        ContractCase{"FloatSubnormalIsKept", "down 1e-40 480", "down 1e-40 480"},
        ContractCase{"BelowTheSmallestFloatIsZero", "down 1e-320 480\nup 1e-999 0", "down 0 480\nup 0 0"},
        ContractCase{"LargestFloat", "up 3.4028235e38 -3.4028235e38", "up 3.4028235e+38 -3.4028235e+38"},
        ContractCase{"PastTheLargestFloat", "down 1e39 100",
                     "1: \"down\" needs numbers a 32-bit float can hold, got \"1e39\""},
        ContractCase{"PastTheLargestDouble", "down-world 1 2 -1e999",
                     "1: \"down-world\" needs numbers a 32-bit float can hold, got \"-1e999\""},
        ContractCase{"HexPoint", "down 0x10 1", "1: \"down\" needs numbers, got \"0x10\""},
        ContractCase{"HexWait", "wait 0x10", "1: \"wait\" needs a number of seconds of 0 or more, got \"0x10\""},
        ContractCase{"WaitInf", "wait inf", "1: \"wait\" needs a number of seconds of 0 or more, got \"inf\""},
        ContractCase{"WaitNan", "wait nan", "1: \"wait\" needs a number of seconds of 0 or more, got \"nan\""},
        ContractCase{"WaitNegative", "wait -0.5", "1: \"wait\" needs a number of seconds of 0 or more, got \"-0.5\""},
        ContractCase{"WaitHugeNegative", "wait -1e999",
                     "1: \"wait\" needs a number of seconds of 0 or more, got \"-1e999\""},
        ContractCase{"WaitWord", "wait soon", "1: \"wait\" needs a number of seconds of 0 or more, got \"soon\""},
        ContractCase{"ExponentWithoutDigits", "wait 1e",
                     "1: \"wait\" needs a number of seconds of 0 or more, got \"1e\""},
        ContractCase{"PointAlone", "drag . 1", "1: \"drag\" needs numbers, got \".\""},
        ContractCase{"TwoPoints", "drag 1.2.3 1", "1: \"drag\" needs numbers, got \"1.2.3\""},
        ContractCase{"Units", "drag 10px 3", "1: \"drag\" needs numbers, got \"10px\""},
        ContractCase{"FramesFraction", "frames 2.5", "1: \"frames\" needs a whole number of 0 or more, got \"2.5\""},
        ContractCase{"FramesNegative", "frames -1", "1: \"frames\" needs a whole number of 0 or more, got \"-1\""},
        ContractCase{"FramesSigned", "frames +3", "1: \"frames\" needs a whole number of 0 or more, got \"+3\""},
        // Waits end within one day of game time.
        ContractCase{"WaitOneDay", "wait 86400\nframes 5184000\nframes 0005184000",
                     "wait 86400\nframes 5184000\nframes 5184000"},
        ContractCase{"WaitPastOneDay", "wait 86400.001",
                     "1: \"wait\" is limited to one day of game time (86400 seconds), got \"86400.001\""},
        ContractCase{"WaitPastTheLargestDouble", "wait 1e999",
                     "1: \"wait\" is limited to one day of game time (86400 seconds), got \"1e999\""},
        ContractCase{"WaitPastInt64", "wait 9223372036854775808",
                     "1: \"wait\" is limited to one day of game time (86400 seconds), got \"9223372036854775808\""},
        ContractCase{"FramesPastOneDay", "frames 5184001",
                     "1: \"frames\" is limited to one day of game time (5184000 frames), got \"5184001\""},
        ContractCase{"FramesPastInt64", "frames 99999999999999999999",
                     "1: \"frames\" is limited to one day of game time (5184000 frames), got \"99999999999999999999\""},
        // Only spaces and tabs separate words; only a CR before the line end is ignored.
        ContractCase{"BlanksAndLineEnds", "  down\t270 \t480  \r\n\r\nwait 0\r", "down 270 480\nwait 0"},
        ContractCase{"VerticalTab", "wait\v1", "1: control character 0x0B; only spaces and tabs separate words"},
        ContractCase{"FormFeed", "dump\nwait 1\f", "2: control character 0x0C; only spaces and tabs separate words"},
        ContractCase{"NulByte", "wait 1\0"s, "1: control character 0x00; only spaces and tabs separate words"},
        ContractCase{"InAComment", "# a\x1b[2J comment",
                     "1: control character 0x1B; only spaces and tabs separate words"},
        ContractCase{"CrMidLine", "wait 1\rdump", "1: a CR may only come right before the line end"},
        ContractCase{"TwoCrs", "wait 1\r\r\n", "1: a CR may only come right before the line end"},
        // An error quotes at most 40 characters of the word.
        ContractCase{"LongWordIsCut", kLong, "1: unknown command \"" + kLong.substr(0, 40) + "...\""},
        ContractCase{"FortyCharactersAreWhole", "down 1 " + kForty,
                     "1: \"down\" needs numbers, got \"" + kForty + "\""},
        ContractCase{"CutBetweenCharacters", "up 1 " + Repeat("\xc3\xa9", 41),
                     "1: \"up\" needs numbers, got \"" + Repeat("\xc3\xa9", 40) + "...\""},
        ContractCase{"NotUtf8IsCutToo", "up 1 " + Repeat("\x82", 400),
                     "1: \"up\" needs numbers, got \"" + Repeat("\x82", 160) + "...\""}),
    [](const ::testing::TestParamInfo<ContractCase>& info) { return std::string(info.param.name); });

TEST(ScriptTest, TheFirstBadLineIsReportedAndNothingIsKept) {
  Script s;
  std::string error;
  EXPECT_FALSE(ParseScript("p", "wait 1\nframes x\nbogus\n", s, error));
  EXPECT_EQ(error.rfind("p:2: ", 0), 0u) << error;
  EXPECT_TRUE(s.commands.empty());
}

TEST(ScriptTest, AnUnreadableFileIsReportedAtLineZero) {
  Script s;
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/fenceline.script", s, error));
  EXPECT_EQ(error, "/nonexistent/fenceline.script:0: cannot read the script file");
  // On Linux a folder can be opened for reading and fails only when read, so a check of the open
  // alone would take it for an empty script.
  EXPECT_FALSE(LoadScript(FENCELINE_TEST_DATA, s, error)) << "a folder is not a script";
  EXPECT_EQ(error, std::string(FENCELINE_TEST_DATA) + ":0: cannot read the script file");
}

TEST(ScriptTest, LoadsAScriptFile) {
  Script s;
  std::string error;
  const std::string path = std::string(FENCELINE_TEST_DATA) + "/bad.script";
  // The file opens and is read, then fails in the parser. That shows both that LoadScript hands
  // the content on and that the message carries the path it was given.
  EXPECT_FALSE(LoadScript(path, s, error));
  EXPECT_EQ(error, path + ":4: unknown command \"tap\"");
}

}  // namespace
}  // namespace fenceline
