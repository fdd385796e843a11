// The solver's and the bot's commands as outside tools use them: the form
// of --solve's output, its scripts played by the headless runner, and
// --autoplay's rounds, exit status and repeatability.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "support/BinaryRun.h"

namespace fenceline::testing {
namespace {

// Adds nothing to BinaryTest; the name of its own lets the --solve tests be filtered and reported
// apart from the --autoplay ones.
class SolveCommandTest : public BinaryTest {};

// One board's section of the output. `walls` is the number the heading claims, `places` the number
// of points actually listed, kept apart so that a test can compare them.
struct Block {
  int board = -1;
  int walls = 0;
  int lines = 0;
  int places = 0;
  std::string script;
};

// One index walks the whole output: heading, walls, "script:", the commands, "end". The inner
// steps leave it on "end", so the loop's own increment lands on the next heading. A function that
// returns a value cannot use ASSERT, so a bad heading is recorded as a failure and the blocks read
// so far are returned.
std::vector<Block> Blocks(const std::string& out) {
  std::vector<Block> blocks;
  const auto lines = Lines(out);
  // Matched against the whole line, so trailing text fails too: "board 2: shortest 6 walls, 14
  // lines" gives 2, 6 and 14.
  const std::regex head(R"(board (\d): shortest (\d+) walls, (\d+) lines)");
  // At least one point, each coordinate with exactly two decimals.
  const std::regex walls(R"(walls:(?: \(-?\d+\.\d\d, -?\d+\.\d\d\))+)");
  const std::regex place(R"(\(-?\d+\.\d\d, -?\d+\.\d\d\))");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(lines[i], m, head)) << lines[i];
    if (m.empty()) return blocks;
    Block b{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), 0, ""};
    EXPECT_TRUE(std::regex_match(lines[++i], walls)) << lines[i];
    // A repeated group keeps only its last match, so the points are counted by a second search:
    // "walls: (1.60, -3.35) (0.00, -3.35)" gives 2.
    b.places = static_cast<int>(
        std::distance(std::sregex_iterator(lines[i].begin(), lines[i].end(), place), std::sregex_iterator()));
    EXPECT_EQ(lines[++i], "script:");
    while (++i < lines.size() && lines[i] != "end") b.script += lines[i] + "\n";
    // Without an "end" the loop above runs out of lines and the index equals their count.
    EXPECT_LT(i, lines.size()) << "a block ends with \"end\"";
    blocks.push_back(b);
  }
  return blocks;
}

// Each board's block, and its script wins the board when the runner
// plays it: the next board is loaded.
TEST_F(SolveCommandTest, PrintsEveryBoardWithAScriptThatWinsIt) {
  const Outcome r = Fenceline({"--solve"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  const auto blocks = Blocks(r.out);
  ASSERT_EQ(blocks.size(), 4u) << r.out;
  // Indexed by board: board 0 is cut with 4 walls, board 3 needs 7.
  const int shortest[] = {4, 5, 6, 7};
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(::testing::Message() << "board " << b);
    const Block& block = blocks[static_cast<std::size_t>(b)];
    EXPECT_EQ(block.board, b);
    EXPECT_EQ(block.walls, shortest[b]);
    EXPECT_EQ(block.places, block.walls);
    EXPECT_GE(block.lines, 1);
    // Numbers may have a sign and a fraction but no exponent, so "drag-world 1e-07 2" would fail.
    const std::regex command(R"(# .*|(wait|frames|down-world|drag-world|up-world|dump)( -?\d+(\.\d+)?)*)");
    for (const auto& line : Lines(block.script))
      EXPECT_TRUE(std::regex_match(line, command)) << "plain decimals: " << line;
    const Outcome play =
        Fenceline({"--headless", "--level", std::to_string(b), "--script", Script("s.script", block.script)});
    ASSERT_EQ(play.code, 0) << play.err;
    // The last tab of the output stands before the JSON of the closing dump, so the script has to
    // end with one.
    const auto dump = nlohmann::json::parse(play.out.substr(play.out.rfind('\t') + 1));
    // A win moves on one level and wraps round: after board 3 comes board 0.
    EXPECT_EQ(dump["manager"]["level"], (b + 1) % 4) << "the round was won";
    EXPECT_NE(play.out.find("\tLOG\tGoBoom ---- \n"), std::string::npos);
  }
}

TEST_F(SolveCommandTest, OneBoardOnly) {
  const Outcome r = Fenceline({"--solve", "--board", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto blocks = Blocks(r.out);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].board, 2);
  // Boards run from 0 to 3, so 4 is the first number refused.
  EXPECT_EQ(Fenceline({"--solve", "--board", "4"}).code, 2);
  EXPECT_EQ(Fenceline({"--board", "1"}).code, 2) << "--board belongs to --solve";
}

class AutoplayCommandTest : public BinaryTest {};

TEST_F(AutoplayCommandTest, PlaysTheRoundsAndExitsTheSameForASeed) {
  const std::vector<std::string> args = {"--headless", "--autoplay", "--rounds", "5", "--seed", "9"};
  const Outcome a = Fenceline(args);
  ASSERT_EQ(a.code, 0) << a.err;
  // The whole output is compared, time stamps included, so a result reached one frame later
  // already fails.
  EXPECT_EQ(a.out, Fenceline(args).out);
  // Group 1 is the round's number, a single digit, which is enough for five rounds. At least one
  // wall must be named between the kind of line and the prediction.
  const std::regex round(
      R"(\d+\.\d{3}\tLOG\tautoplay round (\d) board \d (solver|random)( (Top|Side)\(\d,\d\))+ predicted (won|lost) )"
      R"(physics (won|lost) (agree|disagree))");
  int rounds = 0;
  for (const auto& line : Lines(a.out)) {
    if (line.find("autoplay round") == std::string::npos) continue;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, round)) << line;
    // Counts and checks the order at once: the first line must say 1, the next 2, with none
    // skipped or repeated.
    EXPECT_EQ(std::stoi(m[1]), ++rounds);
  }
  EXPECT_EQ(rounds, 5);
  EXPECT_NE(a.out.find("\tLOG\tautoplay done: 5 rounds"), std::string::npos) << a.out;
  EXPECT_NE(Fenceline({"--headless", "--autoplay", "--rounds", "5", "--seed", "10"}).out, a.out);
}

// Only the two ends of the mix give counts that hold for every seed, so no seed is passed.
TEST_F(AutoplayCommandTest, TheMixChoosesTheKindOfLine) {
  const Outcome solverOnly = Fenceline({"--headless", "--autoplay", "--rounds", "3", "--autoplay-mix", "0"});
  ASSERT_EQ(solverOnly.code, 0) << solverOnly.err;
  EXPECT_NE(solverOnly.out.find("3 solver lines, 0 random lines"), std::string::npos) << solverOnly.out;
  const Outcome randomOnly = Fenceline({"--headless", "--autoplay", "--rounds", "3", "--autoplay-mix", "1"});
  ASSERT_EQ(randomOnly.code, 0) << randomOnly.err;
  EXPECT_NE(randomOnly.out.find("0 solver lines, 3 random lines"), std::string::npos) << randomOnly.out;
}

TEST_F(AutoplayCommandTest, RefusesWhatItCannotPlay) {
  struct Bad {
    std::vector<std::string> args;
    const char* says;
  };
  // Each row must be refused with status 2, nothing on the standard output and its own words among
  // the errors. The "nan" rows stand beside the out-of-range ones because NaN compares false with
  // both bounds, and they expect a message of their own.
  for (const Bad& bad :
       {Bad{{"--headless", "--autoplay"}, "--headless --autoplay needs --rounds N"},
        Bad{{"--headless", "--autoplay", "--rounds", "0"}, "Usage"},
        Bad{{"--headless", "--autoplay", "--rounds", "2", "--autoplay-mix", "1.5"}, "Usage"},
        Bad{{"--headless", "--autoplay", "--rounds", "2", "--autoplay-mix", "nan"}, "not a share from 0 to 1"},
        Bad{{"--headless", "--autoplay", "--rounds", "2", "--autoplay-taps", "nan"}, "not a chance from 0 to 1"},
        Bad{{"--headless", "--autoplay", "--rounds", "2", "--autoplay-taps", "-0.1"}, "Usage"},
        Bad{{"--headless", "--autoplay-taps", "0.1", "--script", Data("swipe.script")},
            "--autoplay-taps needs --autoplay"},
        Bad{{"--headless", "--rounds", "2", "--script", Data("swipe.script")}, "--rounds needs --autoplay"},
        Bad{{"--headless", "--autoplay", "--rounds", "2", "--script", Data("swipe.script")}, "choose one"},
        Bad{{"--autoplay", "--script", Data("swipe.script")}, "choose one"},
        Bad{{"--headless", "--autoplay", "--rounds", "2", "--record", "r.fls"}, "not with --headless"},
        Bad{{"--script", Data("swipe.script"), "--record", "r.fls"}, "a scripted run has its script"},
        Bad{{"--record", ""}, "--record needs a file name"}}) {
    const Outcome r = Fenceline(bad.args);
    EXPECT_EQ(r.code, 2) << bad.says;
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(bad.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace fenceline::testing
