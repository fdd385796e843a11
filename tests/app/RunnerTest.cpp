// The headless runner as outside checks use it: the real binary, its exit
// codes, its record format and byte-identical output for a script and seed.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/ScriptPlayer.h"
#include "support/BinaryRun.h"

namespace fenceline {
namespace {

using testing::BinaryTest;
using testing::Lines;
using testing::Outcome;
using testing::Slurp;
namespace fs = std::filesystem;

class RunnerTest : public BinaryTest {};

TEST_F(RunnerTest, TheSameScriptAndSeedGiveTheSameBytes) {
  const Outcome a =
      Fenceline({"--headless", "--script", Data("swipe.script"), "--seed", "42", "--trace", "audio,haptics"});
  const Outcome b =
      Fenceline({"--headless", "--script", Data("swipe.script"), "--seed", "42", "--trace", "audio,haptics"});
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_NE(a.out.find("\tLOG\t"), std::string::npos) << "the game's own log comes through";
  EXPECT_EQ(a.out, b.out);
  const std::regex record(R"(\d+\.\d{3}\t(LOG|AUDIO|HAPTIC|DUMP)\t.*)");
  for (const auto& line : Lines(a.out)) EXPECT_TRUE(std::regex_match(line, record)) << line;
  EXPECT_EQ(a.out.back(), '\n');
}

TEST_F(RunnerTest, DumpRecordsCarryTheFrameTimeAndOneJsonObject) {
  const Outcome r =
      Fenceline({"--headless", "--script", Script("d.script", "dump\nwait 0.5\ndump\nframes 3\ndump\nwait 0\ndump\n")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::pair<std::string, nlohmann::json>> dumps;
  for (const auto& line : Lines(r.out)) {
    const auto t1 = line.find('\t');
    const auto t2 = line.find('\t', t1 + 1);
    ASSERT_NE(t2, std::string::npos) << line;
    if (line.substr(t1 + 1, t2 - t1 - 1) != "DUMP") continue;
    dumps.emplace_back(line.substr(0, t1), nlohmann::json::parse(line.substr(t2 + 1)));
  }
  ASSERT_EQ(dumps.size(), 4u) << r.out;
  const std::pair<const char*, int> expected[] = {{"0.000", 0}, {"0.500", 30}, {"0.550", 33}, {"0.550", 33}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(dumps[i].first, expected[i].first) << i;
    EXPECT_EQ(dumps[i].second["frame"], expected[i].second) << i;
    EXPECT_NEAR(dumps[i].second["time"].get<double>(), std::stod(expected[i].first), 1e-9) << i;
    EXPECT_TRUE(dumps[i].second["settings"].is_object()) << i;
  }
}

struct BadRun {
  const char* what;
  std::vector<std::string> args;
  const char* stderrHas;
};

void PrintTo(const BadRun& b, std::ostream* os) { *os << b.what; }

class RunnerRefusesTest : public RunnerTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(RunnerRefusesTest, ExitsTwoWithAMessageAndRunsNothing) {
  const Outcome r = Fenceline(GetParam().args);
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_NE(r.err.find(GetParam().stderrHas), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunnerRefusesTest,
    ::testing::Values(
        BadRun{"bad line",
               {"--headless", "--script", std::string(FENCELINE_TEST_DATA) + "/bad.script"},
               FENCELINE_TEST_DATA "/bad.script:4: unknown command \"tap\""},
        BadRun{"missing script",
               {"--headless", "--script", "/nonexistent/x.script"},
               "/nonexistent/x.script:0: cannot read the script file"},
        BadRun{"unknown flag", {"--headless", "--bogus"}, "Usage"},
        BadRun{"no script", {"--headless"}, "--headless needs --script FILE"},
        BadRun{"bad seed",
               {"--headless", "--script", std::string(FENCELINE_TEST_DATA) + "/swipe.script", "--seed", "x"},
               "Usage"},
        BadRun{"unknown trace",
               {"--headless", "--script", std::string(FENCELINE_TEST_DATA) + "/swipe.script", "--trace", "audio,video"},
               "unknown trace channel \"video\""},
        BadRun{"unknown pack",
               {"--headless", "--script", std::string(FENCELINE_TEST_DATA) + "/swipe.script", "--pack", "bogus"},
               "unknown pack \"bogus\" (known: walls"},
        BadRun{"level past the pack",
               {"--headless", "--script", std::string(FENCELINE_TEST_DATA) + "/swipe.script", "--level", "4"},
               "--level 4 is past the last level of pack \"walls\" (3)"},
        BadRun{"negative level",
               {"--headless", "--script", std::string(FENCELINE_TEST_DATA) + "/swipe.script", "--level", "-1"},
               "Usage"}));

TEST_F(RunnerTest, HelpAndVersionExitZero) {
  const Outcome help = Fenceline({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* flag : {"--headless", "--script", "--seed", "--settings", "--trace"}) {
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  }
  const Outcome version = Fenceline({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("fenceline \\d+\\.\\d+\\.\\d+\n"))) << version.out;
}

// A launch into a later level builds that board first, and the round
// cycle goes on from there; the default pack is the walls game itself.
TEST_F(RunnerTest, LevelFlagStartsThePackThere) {
  const std::string script = Script("l.script", "wait 0.5\ndump\n");
  const Outcome r = Fenceline({"--headless", "--script", script, "--pack", "walls", "--level", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("LOG\tManager.instance.level 2\n"), std::string::npos) << r.out;
  const auto dump = nlohmann::json::parse(r.out.substr(r.out.rfind('\t') + 1));
  EXPECT_EQ(dump["manager"]["level"], 2);
  EXPECT_EQ(dump["booms"].size(), 6u) << "board 2 has six bomb pads";
  EXPECT_EQ(Fenceline({"--headless", "--script", script}).out,
            Fenceline({"--headless", "--script", script, "--pack", "walls", "--level", "0"}).out);
}

TEST_F(RunnerTest, ASettingsFileIsCreatedWhenMissing) {
  const fs::path settings = dir / "cfg" / "settings.json";
  const Outcome r =
      Fenceline({"--headless", "--script", Script("s.script", "frames 2\n"), "--settings", settings.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(fs::exists(settings));
  EXPECT_TRUE(nlohmann::json::parse(Slurp(settings)).is_object());
}

// The record writer and the routing of channels, in process.
TEST(RecordTest, RecordsAreTimeChannelTextWithTrailingBlanksKept) {
  std::ostringstream warnings;
  LaunchOptions options;
  options.traceHaptics = true;  // audio stays off
  Session session(options, warnings);
  std::ostringstream out;
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  auto& log = session.services().log;
  log.Write("Killing good checkl ");
  session.scene().RunFrames(62);  // frames 0..61
  log.Record("AUDIO", "PlayLoop Walk");
  session.services().haptics->LightImpact();
  log.Record("OTHER", "never shown");
  log.Write("");
  EXPECT_EQ(out.str(), "0.000\tLOG\tKilling good checkl \n1.017\tHAPTIC\tLightImpact\n1.017\tLOG\t\n");
}

}  // namespace
}  // namespace fenceline
