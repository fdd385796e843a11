// The headless runner as outside checks use it: the real binary, its exit
// codes, its record format and byte-identical output for a script and seed.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/ScriptPlayer.h"
#include "support/BinaryRun.h"
#include "support/CaseName.h"
#include "support/ChildProcess.h"

namespace fenceline {
namespace {

namespace fs = std::filesystem;

using testing::BinaryTest;
using testing::Lines;
using testing::Outcome;
using testing::Quote;
using testing::Slurp;

// Adds only a name to BinaryTest: it becomes the suite name of the TEST_F cases here and the base
// of the two table-driven fixtures further down. The cases lean on what it inherits: Data() gives
// the path of a stored script, Script() takes a file name and the text and gives a path for
// --script, and dir is the folder where outputs and settings go.
class RunnerTest : public BinaryTest {};

TEST_F(RunnerTest, TheSameScriptAndSeedGiveTheSameBytes) {
  // Two separate processes get the same arguments, so output that hung on the wall clock, on
  // addresses or on anything else that differs between processes would break the comparison.
  const Outcome a =
      Fenceline({"--headless", "--script", Data("swipe.script"), "--seed", "42", "--trace", "audio,haptics"});
  const Outcome b =
      Fenceline({"--headless", "--script", Data("swipe.script"), "--seed", "42", "--trace", "audio,haptics"});
  // Two runs that failed with nothing on stdout would also compare equal, so both exit codes are
  // settled before the bytes are.
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_NE(a.out.find("\tLOG\t"), std::string::npos) << "the game's own log comes through";
  EXPECT_EQ(a.out, b.out);
  // regex_match must cover the whole line: a time with exactly three decimals, one of four
  // channels, then text that may be empty. In this regex grammar "." does not match a line break,
  // so a stray CR inside a record fails too.
  const std::regex record(R"(\d+\.\d{3}\t(LOG|AUDIO|HAPTIC|DUMP)\t.*)");
  for (const auto& line : Lines(a.out)) EXPECT_TRUE(std::regex_match(line, record)) << line;
  // The pattern above sees lines without their newline, so the end of the last record needs its
  // own check.
  EXPECT_EQ(a.out.back(), '\n');
}

// The same script as a file, from standard input as "-", as /dev/stdin
// from a pipe and as a process substitution: the same bytes.
TEST_F(RunnerTest, AScriptFromAPipeOrStandardInputGivesTheSameBytes) {
  // Quoted so that a path with blanks or shell characters stays one word on the command lines
  // below.
  const std::string file = Quote(Data("swipe.script"));
  // Ends in "--script " with its blank, so each way below only has to append or pipe in its
  // script.
  const std::string run = Quote(FENCELINE_BINARY) + " --headless --seed 42 --trace audio,haptics --script ";
  // The reference run reads a plain file and gets an empty standard input, so nothing but the file
  // can supply its commands.
  const Outcome fromFile = Shell(run + file + " </dev/null");
  ASSERT_EQ(fromFile.code, 0) << fromFile.err;
  // Without this, four empty outputs would match an empty reference and the test would prove
  // nothing.
  ASSERT_FALSE(fromFile.out.empty());
  // In the piped forms the runner comes last, because a pipeline by default reports the status of
  // its last command; with cat last, r.code would not be the runner's. The "<( )" form needs a
  // shell that has process substitution, which plain POSIX sh does not promise.
  const std::pair<const char*, std::string> ways[] = {
      {"- from a redirect", run + "- <" + file},
      {"- from a pipe", "cat " + file + " | " + run + "-"},
      {"/dev/stdin from a pipe", "cat " + file + " | " + run + "/dev/stdin"},
      {"process substitution", run + "<(cat " + file + ") </dev/null"},
  };
  for (const auto& [what, command] : ways) {
    const Outcome r = Shell(command);
    EXPECT_EQ(r.code, 0) << what << ": " << r.err;
    EXPECT_EQ(r.out, fromFile.out) << what;
  }
  // The whole of stderr is compared, so the message must be the only one, and "-" must show up as
  // "<stdin>" rather than as the argument typed.
  const Outcome bad = Shell(run + "- <" + Quote(Data("bad.script")));
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.err, "<stdin>:4: unknown command \"tap\"\n") << "standard input has a name in messages";
  EXPECT_TRUE(bad.out.empty());
}

// Splits each record at its first two tabs by hand, then compares the time column, the frame
// number and the time inside the JSON, which must all agree on when the dump was taken.
TEST_F(RunnerTest, DumpRecordsCarryTheFrameTimeAndOneJsonObject) {
  const Outcome r =
      Fenceline({"--headless", "--script", Script("d.script", "dump\nwait 0.5\ndump\nframes 3\ndump\nwait 0\ndump\n")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::pair<std::string, nlohmann::json>> dumps;
  for (const auto& line : Lines(r.out)) {
    const auto t1 = line.find('\t');
    const auto t2 = line.find('\t', t1 + 1);
    // One check covers both tabs: if the first is missing, t1 is npos, t1 + 1 wraps to 0 and the
    // second search finds nothing either.
    ASSERT_NE(t2, std::string::npos) << line;
    if (line.substr(t1 + 1, t2 - t1 - 1) != "DUMP") continue;
    // The text after the second tab must be one complete JSON value; parse throws on anything left
    // over, which fails the test.
    dumps.emplace_back(line.substr(0, t1), nlohmann::json::parse(line.substr(t2 + 1)));
  }
  ASSERT_EQ(dumps.size(), 4u) << r.out;
  // The game steps 60 frames a second: wait 0.5 is 30 frames, and 3 more make 33, or 33/60 = 0.550
  // s. The closing "wait 0" advances nothing, so the last two dumps share a frame and a time.
  const std::pair<const char*, int> expected[] = {{"0.000", 0}, {"0.500", 30}, {"0.550", 33}, {"0.550", 33}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(dumps[i].first, expected[i].first) << i;
    EXPECT_EQ(dumps[i].second["frame"], expected[i].second) << i;
    // The record's time is text cut to three decimals while the JSON carries a number, so the two
    // are compared as doubles with a small tolerance. The chosen times are exact at three
    // decimals, which is what lets 1e-9 hold.
    EXPECT_NEAR(dumps[i].second["time"].get<double>(), std::stod(expected[i].first), 1e-9) << i;
    EXPECT_TRUE(dumps[i].second["settings"].is_object()) << i;
  }
}

// A real pointer cannot drag without a press: a script's drag or release
// that no down began moves nothing, and the same strokes after a down
// draw the line.
TEST_F(RunnerTest, ADragWithoutADownRaisesNothing) {
  // Four drags along z = -0.75 in steps of 0.65, from x = -1.95 to 0, then a release. Both runs
  // below share these exact strokes, so the press is the only difference between them.
  const std::string strokes =
      "drag-world -1.95 0.6 -0.75\ndrag-world -1.3 0.6 -0.75\ndrag-world -0.65 0.6 -0.75\n"
      "drag-world 0 0.6 -0.75\nup-world 0 0.6 -0.75\n";
  // Plays the strokes after the given press line, which may be empty, and returns how many walls
  // asked for their sound.
  auto addFences = [&](const std::string& press) {
    const Outcome r = Fenceline(
        {"--headless", "--script", Script("s.script", "wait 0.5\n" + press + strokes + "dump\n"), "--trace", "audio"});
    EXPECT_EQ(r.code, 0) << r.err;
    int walls = 0;
    // Each comparison adds 0 or 1, so this counts records. The leading tabs tie the match to the
    // AUDIO channel, which is only there because of --trace audio.
    for (const auto& line : Lines(r.out)) walls += line.find("\tAUDIO\tPlay AddFence") != std::string::npos;
    return walls;
  };
  // The second call is the control: the same strokes give two walls once a press begins them, so
  // the zero here comes from the missing press and not from strokes that miss the board.
  EXPECT_EQ(addFences(""), 0);
  EXPECT_EQ(addFences("down-world -2.3 0.6 -0.75\n"), 2);
}

// One command line the runner must turn down. The first field both names the case, by way of
// CaseName, and labels it in failures, so it has to stay distinct from row to row.
struct BadRun {
  const char* what;
  std::vector<std::string> args;
  // Looked for anywhere in stderr, not compared whole. As a bare pointer it must refer to a string
  // that outlives the table, hence the literals glued to FENCELINE_TEST_DATA in the rows, where
  // args can use std::string.
  const char* stderrHas;
};

// GoogleTest finds this by the type's namespace, so it has to stay in the same one as BadRun;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const BadRun& b, std::ostream* os) { *os << b.what; }

// WithParamInterface rather than TestWithParam: RunnerTest already brings in ::testing::Test, and
// TestWithParam would add it a second time.
class RunnerRefusesTest : public RunnerTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(RunnerRefusesTest, ExitsTwoWithAMessageAndRunsNothing) {
  const Outcome r = Fenceline(GetParam().args);
  EXPECT_EQ(r.code, 2) << r.err;
  // An empty stdout shows that the refusal comes before the first record, even where the script
  // itself is fine and a later flag is at fault.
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
        BadRun{"a directory",
               {"--headless", "--script", FENCELINE_TEST_DATA},
               FENCELINE_TEST_DATA ":0: cannot read the script file"},
        BadRun{"an endless device",
               {"--headless", "--script", "/dev/zero"},
               "/dev/zero:0: the script file is larger than 64 MiB"},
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
        BadRun{"screenshot at nan", {"--at", "nan", "--screenshot", "x.png"}, "--at: Value nan is not a number"},
        BadRun{"tutorial on a pack without pads",
               {"--headless", "--script", std::string(FENCELINE_TEST_DATA) + "/swipe.script", "--pack", "walkers",
                "--tutorial"},
               "--tutorial: the pack \"walkers\" has no board of pads for the tutorial to mark"},
        BadRun{"negative level",
               {"--headless", "--script", std::string(FENCELINE_TEST_DATA) + "/swipe.script", "--level", "-1"},
               "Usage"}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// --list-packs names every pack the flags take, with its levels, and says
// truly which ones --tutorial opens: a pack it opens plays its tutorial
// without a step aborted, one it does not is refused.
TEST_F(RunnerTest, ListPacksTellsWhichPacksTheTutorialOpens) {
  // The listing is taken as a set of claims, and each line of it is tested by launching the pack
  // it names.
  const Outcome list = Fenceline({"--list-packs"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_TRUE(list.err.empty()) << list.err;
  // Group 1 is the pack, group 2 the number of levels without leading zeros and at least 1, group
  // 3 the tutorial claim. The loop below relies on all three.
  const std::regex line(R"(([a-z]+) levels=([1-9][0-9]*) tutorial=(yes|no))");
  std::vector<std::string> names;
  const std::string script = Script("t.script", "wait 1\n");
  for (const auto& l : Lines(list.out)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, line)) << l;
    const std::string name = m[1];
    names.push_back(name);
    // Levels count from 0, so "levels=4" means that 3 is the last one to run and 4, the count
    // itself, is the first to be refused. Both sides of that edge are launched.
    const std::string last = std::to_string(std::stoi(m[2]) - 1);
    EXPECT_EQ(Fenceline({"--headless", "--script", script, "--pack", name, "--level", last}).code, 0) << name;
    const Outcome past = Fenceline({"--headless", "--script", script, "--pack", name, "--level", m[2]});
    EXPECT_EQ(past.code, 2) << name << ": " << m[2] << " levels";
    const Outcome tutorial = Fenceline({"--headless", "--script", script, "--pack", name, "--tutorial"});
    // The exit code does not say whether the tutorial played, so for "yes" the log is read as
    // well: a DragTute record must be there and no aborted step. For "no" the refusal must give
    // the lack of pads as its reason, not some other fault.
    if (m[3] == "yes") {
      EXPECT_EQ(tutorial.code, 0) << name << ": " << tutorial.err;
      EXPECT_NE(tutorial.out.find("\tLOG\tDragTute "), std::string::npos) << name << ": the demonstration is laid";
      EXPECT_EQ(tutorial.out.find("step aborted"), std::string::npos) << name << ": " << tutorial.out;
    } else {
      EXPECT_EQ(tutorial.code, 2) << name;
      EXPECT_NE(tutorial.err.find("has no board of pads"), std::string::npos) << tutorial.err;
    }
  }
  // With an empty list the loop above would have checked nothing and passed.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "walls") << "the default game comes first";
  // Each search takes in the newline, so the pack's line must end right after its tutorial claim.
  EXPECT_NE(list.out.find("walls levels=4 tutorial=yes\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("walkers levels=6 tutorial=no\n"), std::string::npos) << list.out;
}

// The round part of each DUMP record of a run.
std::vector<nlohmann::json> RoundDumps(const std::string& out) {
  std::vector<nlohmann::json> rounds;
  for (const auto& line : Lines(out)) {
    // The tabs on both sides keep the word DUMP inside a log text from being taken for the
    // channel.
    const auto at = line.find("\tDUMP\t");
    // The needle is 6 characters long, so the JSON begins at at + 6. A dump without "round" yields
    // null here rather than an error, and then fails the caller's comparison.
    if (at != std::string::npos) rounds.push_back(nlohmann::json::parse(line.substr(at + 6))["round"]);
  }
  return rounds;
}

TEST_F(RunnerTest, TheTutorialHandShowsOnlyWhileTheDemonstrationRuns) {
  // The four dumps fall at the start, after 0.6 s of demonstration, in the same frame as the
  // press, and 5 s after a full stroke along the row. Their order matters, as the checks below go
  // by index.
  const std::string script = Script("t.script",
                                    "dump\n"
                                    "wait 0.6\n"
                                    "dump\n"
                                    "down-world -1.95 0 -0.75\n"
                                    "dump\n"
                                    "drag-world -0.65 0 -0.75\n"
                                    "drag-world 0.65 0 -0.75\n"
                                    "drag-world 1.95 0 -0.75\n"
                                    "up-world 1.95 0 -0.75\n"
                                    "wait 5\n"
                                    "dump\n");
  const Outcome r = Fenceline({"--headless", "--script", script, "--tutorial"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto rounds = RoundDumps(r.out);
  // Has to be fatal, since rounds[3] is read below.
  ASSERT_EQ(rounds.size(), 4u) << r.out;
  EXPECT_EQ(rounds[0]["tuteHandShown"], false) << "not placed yet";
  // The dump at 0.6 s is the one that shows the hand at all; without it the three false results
  // could come from a hand that never appears.
  EXPECT_EQ(rounds[1]["tuteHandShown"], true) << "placed on the first pad of the path";
  EXPECT_EQ(rounds[1]["handShown"], false) << "one hand at a time";
  EXPECT_EQ(rounds[2]["tuteHandShown"], false) << "the press stopped the demonstration";
  EXPECT_EQ(rounds[3]["content"], "Level1") << "the tutorial round was won";
  EXPECT_EQ(rounds[3]["tuteHandShown"], false);
}

// Every DUMP record of a run, whole.
std::vector<nlohmann::json> Dumps(const std::string& out) {
  std::vector<nlohmann::json> dumps;
  for (const auto& line : Lines(out)) {
    const auto at = line.find("\tDUMP\t");
    // The same offset of 6 as in RoundDumps, but the whole object is kept.
    if (at != std::string::npos) dumps.push_back(nlohmann::json::parse(line.substr(at + 6)));
  }
  return dumps;
}

// A script presses the on-screen buttons at the points DUMP gives for them:
// the sound button silences the walls that rise next (the trace still shows
// the game asking for them), and the restart button replays the board.
TEST_F(RunnerTest, AScriptTapsTheButtonsWhereTheDumpPutsThem) {
  // This run only finds out where the buttons are. Its output is used again at the end as the
  // reference for the run with --log.
  const Outcome first = Fenceline({"--headless", "--script", Script("b.script", "wait 0.5\ndump\n")});
  ASSERT_EQ(first.code, 0) << first.err;
  // at(0) throws when there is no dump, so the test fails here instead of reading past the end.
  const auto buttons = Dumps(first.out).at(0)["buttons"];
  // The object is const, and nlohmann's const operator[] requires the key to exist, so all three
  // names are confirmed before any is read.
  ASSERT_TRUE(buttons.contains("restart") && buttons.contains("sound") && buttons.contains("vibe")) << buttons;
  EXPECT_EQ(buttons["restart"]["ready"], true);
  EXPECT_EQ(buttons["sound"]["on"], true);
  // Turns a button's "tap" point into a press and a release at the same spot, in the screen
  // coordinates of "down" and "up" rather than the world ones of the strokes.
  auto tap = [&buttons](const char* name) {
    // "{}" prints a double with as many digits as it takes to read the same value back, so the tap
    // lands on the dumped point and not on a rounded one.
    const std::string at =
        fmt::format("{} {}", buttons[name]["tap"][0].get<double>(), buttons[name]["tap"][1].get<double>());
    return "down " + at + "\nup " + at + "\n";
  };
  // Stops at x = -0.65, a third of the way from -1.95 to 1.95, so that the restart meets a line
  // only partly drawn.
  const std::string halfLine =
      "down-world -1.95 0 -0.75\ndrag-world -1.3 0 -0.75\ndrag-world -0.65 0 -0.75\nup-world -0.65 0 -0.75\n";
  // Dumps three times: after the half line, right after the restart tap, and a second later. The
  // sound tap comes before the stroke, because it is the walls rising afterwards that must be
  // silent.
  auto run = [&](bool soundOff) {
    const std::string script = Script(soundOff ? "off.script" : "on.script",
                                      "wait 0.5\n" + (soundOff ? tap("sound") : std::string()) + halfLine + "dump\n" +
                                          tap("restart") + "dump\nwait 1\ndump\n");
    const Outcome r = Fenceline({"--headless", "--script", script, "--trace", "audio"});
    EXPECT_EQ(r.code, 0) << r.err;
    return r;
  };
  for (bool soundOff : {false, true}) {
    SCOPED_TRACE(soundOff ? "sound off" : "sound on");
    const Outcome r = run(soundOff);
    const auto dumps = Dumps(r.out);
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    // Holds in both passes: the trace records what the game asks for. Whether it is really heard
    // shows in "playing", checked further down.
    EXPECT_NE(r.out.find("\tAUDIO\tPlay AddFence\n"), std::string::npos) << "the walls ask for their sound";
    EXPECT_EQ(dumps[0]["settings"]["sfx"], soundOff ? 0 : 1);
    EXPECT_EQ(dumps[0]["buttons"]["sound"]["on"], !soundOff);
    const auto& playing = dumps[0]["playing"];
    // The two sides are both bools: AddFence must be among the playing sounds exactly when the
    // sound is on.
    EXPECT_EQ(std::find(playing.begin(), playing.end(), "AddFence") != playing.end(), !soundOff) << playing;
    EXPECT_NE(r.out.find("\tLOG\tRestart\n"), std::string::npos);
    // The restart gives up an unfinished board, yet no Fail sound may be asked for.
    EXPECT_EQ(r.out.find("Play Fail"), std::string::npos);
    // Taken in the frame of the tap itself, before any time has passed; a second later the button
    // must be ready again.
    EXPECT_EQ(dumps[1]["buttons"]["restart"]["ready"], false) << "the board is being replaced";
    EXPECT_EQ(dumps[2]["buttons"]["restart"]["ready"], true);
    EXPECT_EQ(dumps[2]["round"]["tryAgainAlpha"], 0.0);
    // The first board and its replay make two games.
    EXPECT_EQ(dumps[2]["manager"]["gamesInSession"], 2);
    // Border fences are used from the start and inner ones are not, so a wall left over from the
    // half line would have "used" true with "isBorder" false.
    for (const auto& f : dumps[2]["fences"]) EXPECT_EQ(f["used"], f["isBorder"]) << "a fresh board: only its border";
  }
  // --log is the window's: the headless runner prints its records anyway.
  const std::string script = Script("b.script", "wait 0.5\ndump\n");
  // Same script as the first run plus two flags, so equal bytes mean that neither adds a record.
  EXPECT_EQ(Fenceline({"--headless", "--script", script, "--log", "--trace", "window"}).out, first.out);
}

TEST_F(RunnerTest, HelpAndVersionExitZero) {
  const Outcome help = Fenceline({"--help"});
  EXPECT_EQ(help.code, 0);
  // A sample of the flags, searched for by name, so the wording of the help can change freely.
  for (const char* flag : {"--headless", "--script", "--seed", "--settings", "--trace"}) {
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  }
  const Outcome version = Fenceline({"--version"});
  EXPECT_EQ(version.code, 0);
  // The match covers the whole output: one line with three numbers and its newline, nothing before
  // or after.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("fenceline \\d+\\.\\d+\\.\\d+\n"))) << version.out;
}

// A launch into a later level builds that board first, and the round
// cycle goes on from there; the default pack is the walls game itself.
TEST_F(RunnerTest, LevelFlagStartsThePackThere) {
  const std::string script = Script("l.script", "wait 0.5\ndump\n");
  const Outcome r = Fenceline({"--headless", "--script", script, "--pack", "walls", "--level", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("LOG\tManager.instance.level 2\n"), std::string::npos) << r.out;
  // Works because the dump is the last record and JSON never holds a raw tab inside a string: the
  // last tab in the output is the one before the object. The newline at the end is blank space to
  // the parser.
  const auto dump = nlohmann::json::parse(r.out.substr(r.out.rfind('\t') + 1));
  EXPECT_EQ(dump["manager"]["level"], 2);
  EXPECT_EQ(dump["booms"].size(), 6u) << "board 2 has six bomb pads";
  // Leaving both flags out must equal naming the walls pack and level 0, byte for byte.
  EXPECT_EQ(Fenceline({"--headless", "--script", script}).out,
            Fenceline({"--headless", "--script", script, "--pack", "walls", "--level", "0"}).out);
}

TEST_F(RunnerTest, ASettingsFileIsCreatedWhenMissing) {
  // Nothing here creates "cfg", so the launch has to make the folder as well as the file.
  const fs::path settings = dir / "cfg" / "settings.json";
  const Outcome r =
      Fenceline({"--headless", "--script", Script("s.script", "frames 2\n"), "--settings", settings.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(fs::exists(settings));
  EXPECT_TRUE(nlohmann::json::parse(Slurp(settings)).is_object());
}

// What --settings meets on a real machine, each in a fresh folder. A path
// that holds no settings store is refused and left as it was.
struct SettingsPath {
  const char* name;
  // Puts the thing at the path; false when this machine does not let us.
  bool (*make)(const fs::path& p);
  int code;
  // Runs after the launch, on the path make() set up. Both are plain function pointers, so the
  // lambdas in the table may not capture anything; whatever they need comes in through p and r.
  void (*check)(const fs::path& p, const Outcome& r);
};

// Prints the case by name when it fails; the function pointers would say nothing.
void PrintTo(const SettingsPath& s, std::ostream* os) { *os << s.name; }

// kNotes is not JSON and stands for somebody's own file. kStore is a JSON object with a single
// key, so a rewritten store of ten can be told from one left alone.
const char kNotes[] = "shopping: eggs, flour\n";
const char kStore[] = "{\"stars\": 3}\n";

void ExpectRefused(const fs::path& p, const Outcome& r) {
  // Compared whole: the refusal is the only line on stderr and starts with the path as it was
  // given.
  EXPECT_EQ(r.err, p.string() + ": not a settings file\n");
  EXPECT_TRUE(r.out.empty()) << r.out;
  // No temporary file may stay behind beside a path that was refused.
  EXPECT_FALSE(fs::exists(p.string() + ".tmp"));
}

// The ten defaults the launch writes.
void ExpectAStoreOfTen(const fs::path& file) {
  // The last argument turns exceptions off: bad text gives a discarded value, which is not an
  // object, so the check below fails with the file's content in its message.
  const auto doc = nlohmann::json::parse(Slurp(file), nullptr, false);
  ASSERT_TRUE(doc.is_object()) << Slurp(file);
  EXPECT_EQ(doc.size(), 10u);
}

class RunnerSettingsTest : public RunnerTest, public ::testing::WithParamInterface<SettingsPath> {};

TEST_P(RunnerSettingsTest, OnlyASettingsStoreIsEverWritten) {
  const fs::path p = dir / "settings.json";
  // Some things need rights the test may lack, as a device node usually does; such a case is
  // skipped, not failed.
  if (!GetParam().make(p)) GTEST_SKIP() << "this machine does not allow it";
  const Outcome r = Fenceline({"--headless", "--script", Script("s.script", "frames 2\n"), "--settings", p.string()});
  EXPECT_EQ(r.code, GetParam().code) << r.err;
  GetParam().check(p, r);
}

// Exit 2 goes with paths that hold something other than a settings store, and their checks show
// the thing still there with its kind and, where it has any, its content. Exit 0 goes with a store
// reached through a link, a store that cannot be written, and a path with nothing at it.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerSettingsTest,
    ::testing::Values(
        SettingsPath{"TextFile", [](const fs::path& p) { return static_cast<bool>(std::ofstream(p) << kNotes); }, 2,
                     [](const fs::path& p, const Outcome& r) {
                       ExpectRefused(p, r);
                       EXPECT_EQ(Slurp(p), kNotes);
                     }},
        SettingsPath{"Directory",
                     [](const fs::path& p) {
                       fs::create_directory(p);
                       // A file inside lets the check see that the folder's content survived, not
                       // just the folder.
                       return static_cast<bool>(std::ofstream(p / "keep") << kNotes);
                     },
                     2,
                     [](const fs::path& p, const Outcome& r) {
                       ExpectRefused(p, r);
                       EXPECT_TRUE(fs::is_directory(p));
                       EXPECT_EQ(Slurp(p / "keep"), kNotes);
                     }},
        SettingsPath{"Fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, 2,
                     [](const fs::path& p, const Outcome& r) {
                       ExpectRefused(p, r);
                       // An ordinary open of a FIFO for reading waits for a writer, and there is
                       // none here, so the path's kind has to be looked at before it is read.
                       // Still being a FIFO shows that no regular file took its place.
                       EXPECT_TRUE(fs::is_fifo(p));
                     }},
        SettingsPath{"CharacterDevice",
                     // The numbers of the null device, made in the test's own folder.
                     [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }, 2,
                     [](const fs::path& p, const Outcome& r) {
                       ExpectRefused(p, r);
                       // A store renamed over the node would turn it into a regular file, and this
                       // is where that would show.
                       EXPECT_TRUE(fs::is_character_file(p));
                     }},
        SettingsPath{"LinkToAStore",
                     [](const fs::path& p) {
                       // The unnamed stream closes at the end of the statement, so the text is in
                       // the file before the runner starts.
                       std::ofstream(p.parent_path() / "dotfiles.json") << kStore;
                       // A relative target is resolved from the link's own folder, which is where
                       // dotfiles.json lies.
                       fs::create_symlink("dotfiles.json", p);
                       return true;
                     },
                     0,
                     [](const fs::path& p, const Outcome& r) {
                       EXPECT_TRUE(r.err.empty()) << r.err;
                       // Renaming a fresh file over the path would replace the link and leave the
                       // real store stale, so the link must still be a link and the ten defaults
                       // must be in its target.
                       ASSERT_TRUE(fs::is_symlink(p));
                       EXPECT_EQ(fs::read_symlink(p), "dotfiles.json");
                       ExpectAStoreOfTen(p.parent_path() / "dotfiles.json");
                       EXPECT_FALSE(fs::exists(p.parent_path() / "dotfiles.json.tmp"));
                     }},
        SettingsPath{"ReadOnlyStore",
                     [](const fs::path& p) {
                       std::ofstream(p) << kStore;
                       // Takes the write bit away from owner, group and others alike.
                       fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                       return true;
                     },
                     0,
                     [](const fs::path& p, const Outcome& r) {
                       // Still the single key: the launch went ahead, but its defaults stayed out
                       // of the file.
                       EXPECT_EQ(Slurp(p), kStore);
                       EXPECT_EQ(r.err,
                                 "fenceline: settings file " + p.string() + " is read-only; changes stay in memory\n");
                       EXPECT_NE(r.out.find("\tLOG\tManager DeleteAll\n"), std::string::npos) << "the game ran";
                     }},
        SettingsPath{"MissingFile", [](const fs::path&) { return true; }, 0,
                     [](const fs::path& p, const Outcome& r) {
                       EXPECT_TRUE(r.err.empty()) << r.err;
                       ASSERT_TRUE(fs::is_regular_file(p));
                       ExpectAStoreOfTen(p);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A run that is killed ----

// Every line of a killed run's stdout is a whole record, the last one
// ended by its newline, and every DUMP is one whole JSON object.
void ExpectWholeRecords(const std::string& out) {
  // back() on an empty string is undefined, so this must be fatal and come first.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), '\n') << "the last record is cut: ..."
                              << out.substr(out.size() - std::min<std::size_t>(out.size(), 200));
  // Group 1 is the time, 2 the channel and 3 the text; the last two decide whether the JSON check
  // applies.
  const std::regex record(R"((\d+\.\d{3})\t(LOG|AUDIO|HAPTIC|DUMP)\t(.*))");
  for (const auto& line : Lines(out)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, record)) << line.substr(0, 200);
    if (m[2] == "DUMP") {
      // accept() only tests the syntax, so a cut object fails the expectation without throwing.
      EXPECT_TRUE(nlohmann::json::accept(m[3].str())) << line.substr(0, 200);
    }
  }
}

std::string SwipeAndDumpEveryFrame(int frames) {
  // Half a second of waiting, then one stroke over the whole row from x = -1.95 to 1.95, as in the
  // tutorial test.
  std::string s = "wait 0.5\ndown-world -1.95 0 -0.75\n";
  for (const char* x : {"-1.3", "-0.65", "0", "0.65", "1.3", "1.95"})
    s += std::string("drag-world ") + x + " 0 -0.75\n";
  s += "up-world 1.95 0 -0.75\n";
  // One dump a frame: 20000 frames are about 333 s of game time, with output flowing for the whole
  // of it.
  for (int i = 0; i < frames; ++i) s += "frames 1\ndump\n";
  return s;
}

// The crowds are out and a DUMP record leaves every frame when SIGTERM
// lands: the run ends as the signal ends a process, its records whole.
TEST_F(RunnerTest, KilledMidRoundItLeavesWholeRecords) {
  const std::string script = Script("k.script", SwipeAndDumpEveryFrame(20000));
  testing::ChildProcess run(FENCELINE_BINARY, {"--headless", "--script", script}, dir / "out", dir / "err");
  ASSERT_TRUE(run.started());
  // Waits until a dump lists Person0 among the figures, so that the signal comes with the round in
  // progress and not during start-up.
  ASSERT_TRUE(run.WaitForOutput("\"figures\":{\"Person0\":")) << "no dump of the crowds: " << run.err();
  const int status = run.End(SIGTERM);
  // WIFSIGNALED is false for a process that exits by itself, even with a code such as 143, so the
  // runner must let the signal end it.
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << "; " << run.err();
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  ExpectWholeRecords(run.out());
}

// A record leaves as its frame ends, not when a buffer happens to fill:
// the DUMP shows while the run goes on, and is still whole after SIGINT.
TEST_F(RunnerTest, RecordsReachStdoutAsTheirFrameEnds) {
  // The single dump comes first, and 3600 s of game time, 216000 frames, follow it. A record held
  // back until a buffer filled would have nothing after it to push it out.
  testing::ChildProcess run(FENCELINE_BINARY, {"--headless", "--script", Script("w.script", "dump\nwait 3600\n")},
                            dir / "out", dir / "err");
  ASSERT_TRUE(run.WaitForOutput("\tDUMP\t")) << run.err();
  const int status = run.End(SIGINT);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  ExpectWholeRecords(run.out());
}

// The bot's run hands its records over frame by frame too, and ends
// between two frames on a signal.
TEST_F(RunnerTest, TheBotsRecordsLeaveAsTheirFrameEndsAndSurviveSIGTERM) {
  testing::ChildProcess run(FENCELINE_BINARY, {"--headless", "--autoplay", "--rounds", "100000"}, dir / "out",
                            dir / "err");
  // Waiting for the first round's line proves that it came out early, as 100000 rounds were asked
  // for.
  ASSERT_TRUE(run.WaitForOutput("\tLOG\tautoplay round 1 ")) << run.err();
  const int status = run.End(SIGTERM);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << "; " << run.err();
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  ExpectWholeRecords(run.out());
}

// The record writer and the routing of channels, in process.
TEST(RecordTest, RecordsAreTimeChannelTextWithTrailingBlanksKept) {
  std::ostringstream warnings;
  LaunchOptions options;
  options.traceHaptics = true;  // audio stays off
  // AttachRecords ties the session to the writer, and the options the session was built with
  // decide which channels get through. It has to run before the first Write, or that record would
  // have nowhere to go.
  Session session(options, warnings);
  std::ostringstream out;
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  auto& log = session.services().log;
  log.Write("Killing good checkl ");
  // The clock starts at frame 0 and now stands at frame 61: 61/60 = 1.01666..., printed as 1.017.
  session.scene().RunFrames(62);  // frames 0..61
  // Dropped, because traceAudio is off; the unknown channel two lines on is dropped as well. The
  // haptic between them is kept.
  log.Record("AUDIO", "PlayLoop Walk");
  session.services().haptics->LightImpact();
  log.Record("OTHER", "never shown");
  // An empty text is still a record, with nothing after its second tab.
  log.Write("");
  EXPECT_EQ(out.str(), "") << "records wait for the end of the frame";
  writer.Flush();
  // The times are those of the calls, not of the flush: the first record keeps 0.000 although 62
  // frames ran after it.
  EXPECT_EQ(out.str(), "0.000\tLOG\tKilling good checkl \n1.017\tHAPTIC\tLightImpact\n1.017\tLOG\t\n");
}

TEST(RecordTest, ATextWithTabsAndLineBreaksStaysOneRecord) {
  std::ostringstream warnings;
  Session session(LaunchOptions{}, warnings);
  std::ostringstream out;
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  // The text holds a real tab, a real newline, a real CR, and then a backslash followed by the
  // letter n. The backslash is doubled in the output so that this last pair cannot be mistaken for
  // an escaped newline.
  session.services().log.Write("step aborted: Pad Start:\tindex 7\nof 4\r\\n");
  // A DUMP text goes out as it is. Doubling its backslashes would change what the JSON strings
  // mean.
  writer.Write("DUMP", R"({"promptText":"a \"b\"\n"})");  // JSON escapes its own
  writer.Flush();
  EXPECT_EQ(out.str(),
            "0.000\tLOG\tstep aborted: Pad Start:\\tindex 7\\nof 4\\r\\\\n\n"
            "0.000\tDUMP\t{\"promptText\":\"a \\\"b\\\"\\n\"}\n");
}

}  // namespace
}  // namespace fenceline
