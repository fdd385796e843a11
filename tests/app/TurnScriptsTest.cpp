// Every board of the turn packs can be won and lost: the scripts kept in
// tests/data/turns and tests/data/paths, each played from launch by the real
// binary with --pack and --level, end in the result their name says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fenceline {
namespace {

namespace fs = std::filesystem;

struct ScriptCase {
  std::string pack;
  int level;
  bool win;
  std::string name() const { return pack + "_" + std::to_string(level) + (win ? "_win" : "_lose"); }
  fs::path file() const {
    char n[8];
    std::snprintf(n, sizeof n, "%02d", level);
    return fs::path(FENCELINE_TEST_DATA) / pack / (std::string(n) + (win ? "-win.fls" : "-lose.fls"));
  }
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name(); }

std::vector<ScriptCase> AllScripts() {
  std::vector<ScriptCase> out;
  for (const char* pack : {"turns", "paths"}) {
    for (int level = 0; level < 3; ++level) {
      for (bool win : {true, false}) out.push_back({pack, level, win});
    }
  }
  return out;
}

std::string RunScript(const ScriptCase& c) {
  const fs::path out = fs::path(::testing::TempDir()) / ("fenceline-" + c.name() + ".out");
  const std::string cmd = std::string("'") + FENCELINE_BINARY + "' --headless --trace audio --pack " + c.pack +
                          " --level " + std::to_string(c.level) + " --script '" + c.file().string() + "' > '" +
                          out.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  std::ifstream in(out);
  std::stringstream s;
  s << in.rdbuf();
  fs::remove(out);
  return s.str();
}

class TurnScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(TurnScripts, EndInTheirResult) {
  const ScriptCase& c = GetParam();
  ASSERT_TRUE(fs::exists(c.file())) << c.file();
  const std::string out = RunScript(c);
  const auto win = out.find("\tAUDIO\tPlay Win");
  const auto fail = out.find("\tAUDIO\tPlay Fail");
  if (c.win) {
    ASSERT_NE(win, std::string::npos) << out;
    EXPECT_TRUE(fail == std::string::npos || fail > win) << "won first";
    EXPECT_NE(out.find("\tLOG\tPlayer reached the far row "), std::string::npos);
  } else {
    ASSERT_NE(fail, std::string::npos) << out;
    EXPECT_TRUE(win == std::string::npos || win > fail) << "lost first";
  }
  EXPECT_EQ(out.find("step aborted"), std::string::npos) << out;
  // The last record is the state after the result: the next board after a
  // win, the same board again after a loss.
  const auto last = out.rfind("\tDUMP\t");
  ASSERT_NE(last, std::string::npos);
  const auto json = nlohmann::json::parse(out.substr(last + 6, out.find('\n', last) - last - 6));
  EXPECT_EQ(json["manager"]["level"], c.win ? (c.level + 1) % 3 : c.level);
  EXPECT_EQ(json["manager"]["gameType"], c.pack == "turns" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, TurnScripts, ::testing::ValuesIn(AllScripts()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name(); });

}  // namespace
}  // namespace fenceline
