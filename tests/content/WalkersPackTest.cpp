// The walkers pack as players and scripts meet it: every level won by its
// plan and lost by a wrong one, from launch, through the real binary; the
// same bytes for the same script; the first-rounds hint; maps refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/packs/Packs.h"
#include "content/packs/WalkersPack.h"
#include "figures/People.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "round/PplCont.h"
#include "support/GameFixture.h"
#include "tutorial/HandController.h"
#include "tutorial/HandTrace.h"

namespace fenceline {
namespace {

namespace fs = std::filesystem;

// Joined with the process id in the file name, so repeated runs within one test process do not
// share a file either.
int runs = 0;

// Runs the program through the shell and returns its output and error text together. Input comes
// from /dev/null, so the program cannot wait for a key. A bad exit marks the test as failed, but
// the text is still returned for the checks that follow.
std::string RunBinary(const std::string& args) {
  // Tests run side by side: each its own output file.
  const fs::path out = fs::path(::testing::TempDir()) /
                       ("fenceline-walkers-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".txt");
  const std::string cmd = std::string(FENCELINE_BINARY) + " " + args + " >" + out.string() + " 2>&1 </dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  std::ifstream in(out, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  in.close();
  fs::remove(out);
  return s.str();
}

// Pads the level to two digits: level 3 with "win" gives walkers/03-win.fls under the test data
// folder.
std::string Script(int level, const char* kind) {
  char name[32];
  std::snprintf(name, sizeof name, "walkers/%02d-%s.fls", level, kind);
  return std::string(FENCELINE_TEST_DATA) + "/" + name;
}

struct Played {
  std::vector<std::string> log;    // LOG texts, in order
  std::vector<std::string> audio;  // AUDIO texts
  std::vector<nlohmann::json> dumps;
};

// Plays one script and sorts its output by channel. A line is split at its first two tabs: what
// precedes the first is dropped, the middle is the channel, and the rest is the text, which may
// hold further tabs.
Played Play(int level, const char* kind) {
  const std::string out = RunBinary("--headless --script " + Script(level, kind) + " --pack walkers --level " +
                                    std::to_string(level) + " --trace audio");
  Played p;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const auto a = line.find('\t');
    // With no first tab, a + 1 wraps round to 0 and the search is still well defined; the test
    // below then skips the line.
    const auto b = line.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    const std::string channel = line.substr(a + 1, b - a - 1);
    const std::string text = line.substr(b + 1);
    if (channel == "LOG") p.log.push_back(text);
    if (channel == "AUDIO") p.audio.push_back(text);
    // A dump that is not valid JSON throws here and fails the calling test.
    if (channel == "DUMP") p.dumps.push_back(nlohmann::json::parse(text));
  }
  return p;
}

// Counts whole lines only, so a longer text that merely contains the wanted one does not count.
int Count(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// The first line that tells how a walk ended.
std::string FirstOutcome(const Played& p) {
  // Searching backwards from position 0 can match only at the start, which makes rfind a prefix
  // test.
  for (const auto& l : p.log) {
    if (l.rfind("Walker stopped: ", 0) == 0 || l == "Out of time") return l;
  }
  return "(none)";
}

struct LevelCase {
  int level;
  const char* name;
  const char* loseCause;
};

// Found by GoogleTest through its name, so a failing case is reported by level and title instead
// of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.level << " " << c.name; }

class WalkerLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(WalkerLevelTest, ItsPlanWinsAndAWrongPlanLosesWithItsCause) {
  const int n = GetParam().level;
  const int levels = static_cast<int>(content::WalkerLevels().size());

  const Played win = Play(n, "win");
  // Must stop the test on failure, because both dumps are indexed below.
  ASSERT_EQ(win.dumps.size(), 2u);
  const nlohmann::json& ready = win.dumps[0];  // the flips made, GO not pressed
  EXPECT_EQ(ready["pack"], "walkers");
  EXPECT_EQ(ready["levelName"], GetParam().name);
  EXPECT_TRUE(ready["button"]["shown"]) << "the first flip reveals GO";
  EXPECT_EQ(FirstOutcome(win), "Walker stopped: End");
  EXPECT_EQ(Count(win.audio, "Play Win"), 1);
  EXPECT_EQ(Count(win.audio, "Play Fail"), 0);
  // With six levels, winning level 5 leads to (5 + 1) % 6 = 0, the first one again.
  EXPECT_EQ(win.dumps[1]["manager"]["level"], (n + 1) % levels) << "the pack goes on, and round";

  // The losing script is a separate launch, so nothing from the won game carries over. The last
  // dump is the one that shows which level follows the loss.
  const Played lose = Play(n, "lose");
  EXPECT_EQ(FirstOutcome(lose), GetParam().loseCause);
  EXPECT_EQ(Count(lose.audio, "Play Fail"), 1);
  EXPECT_EQ(Count(lose.audio, "Play Win"), 0);
  EXPECT_EQ(lose.dumps.back()["manager"]["level"], n) << "a lost level is played again";
  EXPECT_EQ(lose.dumps.back()["levelName"], GetParam().name);
}

// The third value is the exact text FirstOutcome must return for the losing script. The levels are
// listed by hand, so a new level needs its own entry here to be played.
INSTANTIATE_TEST_SUITE_P(Pack, WalkerLevelTest,
                         ::testing::Values(LevelCase{0, "First flip", "Walker stopped: CellTrigger"},
                                           LevelCase{1, "About turn", "Walker stopped: FallArea"},
                                           LevelCase{2, "Thin ice", "Walker stopped: CellFall"},
                                           LevelCase{3, "Two lanes", "Walker stopped: FallArea"},
                                           LevelCase{4, "Crossing", "Walker stopped: CellTrigger"},
                                           LevelCase{5, "Round and round", "Out of time"}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           // GoogleTest does not accept spaces in these names, so only letters and
                           // digits are kept: level 0, "First flip", becomes Level0Firstflip. The
                           // cast is needed because isalnum is undefined for negative char values.
                           std::string name = "Level" + std::to_string(info.param.level);
                           for (char c : std::string(info.param.name)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

TEST(WalkersPack, EveryLevelHasItsScriptsAndThePackIsKnown) {
  const content::Pack* pack = content::FindPack("walkers");
  ASSERT_NE(pack, nullptr);
  EXPECT_GE(pack->levels.size(), 5u);
  EXPECT_EQ(pack->levels.size(), content::WalkerLevels().size());
  // Looks for both scripts of every level in the pack, so a level added without them fails here
  // even if it has no LevelCase.
  for (std::size_t n = 0; n < pack->levels.size(); ++n) {
    EXPECT_TRUE(fs::exists(Script(static_cast<int>(n), "win"))) << n;
    EXPECT_TRUE(fs::exists(Script(static_cast<int>(n), "lose"))) << n;
  }
}

TEST(WalkersPack, TheSameScriptAndSeedGiveTheSameBytes) {
  const std::string args =
      "--headless --script " + Script(3, "win") + " --pack walkers --level 3 --seed 7 --trace audio";
  const std::string a = RunBinary(args);
  // Two empty outputs would also be equal, so the first must hold something before the comparison
  // means anything.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, RunBinary(args));
}

TEST(WalkersPack, TheFirstRoundsShowTheirOwnPromptAndAHandOnTheFirstRow) {
  testing::HeadlessGame::Options o;
  o.pack = "walkers";
  testing::HeadlessGame game(o);
  game.RunUntil(0.5);
  auto& hands = game.Get<HandController>("HandController");
  EXPECT_EQ(hands.tapAndDragText->text, "Tap a row to flip it");
  EXPECT_FLOAT_EQ(hands.tapAndDragText->alpha, 1.0f);
  // at() throws when there are no hands, which fails the test instead of reading past the list.
  platform::Object& hand = *hands.allHands.at(0);
  EXPECT_TRUE(hand.activeSelf());
  const auto& path = hand.GetComponent<HandTrace>()->path;
  ASSERT_EQ(path.size(), 1u) << "a tap, not a swipe";
  EXPECT_EQ(path[0], platform::Vec3(-1, 0, -2)) << "the first cell of the first row";
}

// Every group's first walker sounds its arrows, and no other walker does:
// on a level of two groups both leaders are heard.
TEST(WalkersPack, EachGroupsFirstWalkerSoundsItsArrows) {
  for (int n = 0; n < static_cast<int>(content::WalkerLevels().size()); ++n) {
    SCOPED_TRACE(content::WalkerLevels()[static_cast<std::size_t>(n)].name);
    testing::HeadlessGame::Options o;
    o.pack = "walkers";
    o.level = n;
    testing::HeadlessGame game(o);
    // The sink is added only after half a second of play, so sounds from the start of the round
    // are not counted.
    game.RunUntil(0.5);
    int arrows = 0;
    game.services().log.AddSink([&arrows](std::string_view channel, std::string_view text) {
      if (channel == "AUDIO" && text == "Play Arrow") ++arrows;
    });
    // A bare object that carries only the arrow's tag. It is handed straight to each walker's
    // trigger handler, so no walker has to reach a real arrow.
    platform::Object& arrow = game.scene().CreateObject("Arrow");
    arrow.tag = "CellTriggerU";
    const LevelCont& content = *game.Get<GameManager>("GameManager").levelLogic->levelCont;
    for (std::size_t g = 0; g < content.pplConts.size(); ++g) {
      const RefList<People>& people = content.pplConts[g]->people;
      for (std::size_t i = 0; i < people.size(); ++i) {
        // Judges each walker by the change it causes, not by the total: the first of a group must
        // add one sound and the others none, whichever group came before.
        const int before = arrows;
        people[i]->OnTriggerEnter(arrow);
        EXPECT_EQ(arrows - before, i == 0 ? 1 : 0) << "group " << g << ", walker " << i;
      }
    }
  }
}

TEST(WalkersPack, MapsThatBreakTheRulesAreRefused) {
  // A level that builds is the starting point, so each refusal can be put down to the single
  // change made by the case.
  const content::WalkerLevel good = content::WalkerLevels().at(0);
  struct Case {
    const char* what;
    std::function<void(content::WalkerLevel&)> spoil;
  };
  const std::vector<Case> cases = {
      {"a row over no cells",
       [](content::WalkerLevel& l) {
         l.rows[0] = {3, -2, 0};
       }},
      {"no end", [](content::WalkerLevel& l) { l.map[1] = "     "; }},
      {"walkers off the floor",
       [](content::WalkerLevel& l) {
         l.groups[0] = {2, 2, "Right", 1};
       }},
      {"walkers on a row",
       [](content::WalkerLevel& l) {
         l.groups[0] = {0, -2, "Right", 1};
       }},
      {"a crossing off centre",
       [](content::WalkerLevel& l) {
         l.sideRows = {{-1, -2, 0}};
       }},
      {"rows that overlap",
       [](content::WalkerLevel& l) {
         l.rows.push_back({-2, 0, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps the changes from piling up.
    content::WalkerLevel level = good;
    c.spoil(level);
    // Each case also gets its own game, so objects left by a build that stopped halfway cannot
    // affect the next.
    testing::HeadlessGame game;
    // The exception must pass out of the builder and through Spawn to be seen here. The lambda
    // names its return type because it would otherwise return the object by value.
    EXPECT_THROW(game.scene().Spawn([&level](platform::Scene& s) -> platform::Object& {
      return content::BuildWalkerLevel(s, level, 0);
    }),
                 std::invalid_argument);
  }
}

}  // namespace
}  // namespace fenceline
