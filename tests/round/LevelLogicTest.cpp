/*
 * Checks how a board comes into play, from the log lines and store writes of start-up to the swap
 * after a finished round, and how the figure groups of a level set off. The board is picked by a
 * saved number that the first frame reads, so tests change the store or the template list before
 * running the game. The loader can also finish a round by itself, without the round manager. The
 * group tests build their own level content inside a running game and drive it directly.
 */
#include <gtest/gtest.h>

#include "board/MovePadController.h"
#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "round/PplCont.h"
#include "state/Manager.h"
#include "support/GameFixture.h"

namespace fenceline {
namespace {

using testing::HeadlessGame;

// A store that remembers the order of its writes.
class WriteLog final : public platform::SettingsStore {
 public:
  // Borrowed, not owned: the vector has to outlive the game that holds this store, so the test
  // declares it before the game.
  std::vector<std::string>* writes;
  explicit WriteLog(std::vector<std::string>* w) : writes(w) {}

 protected:
  void Written(const std::string& key) override { writes->push_back(key); }
};

TEST(StartUp, LogLinesInOrder) {
  HeadlessGame game;
  game.RunUntil(1.0);
  const std::vector<std::string> expected = {"--------- MANAGER AWAKE -------------",
                                             "Manager DeleteAll",
                                             "--------- Globals AWAKE -------------",
                                             "Manager SetData",
                                             "Manager.instance.level 0",
                                             "Manager.instance.realLevel 0",
                                             "Manager.instance.level 0",
                                             "Begin gameManager",
                                             "InitialStart"};
  // Whole lists are compared, so an added, missing or repeated line fails as well as a wrong
  // order.
  EXPECT_EQ(game.log(), expected);
  EXPECT_EQ(Manager::instance->gamesInSession, 1);
  EXPECT_TRUE(Manager::instance->allowShot);
}

TEST(StartUp, ProgressWritesAfterAWinInTheirOrder) {
  std::vector<std::string> writes;
  HeadlessGame game({.makeStore = [&writes] { return std::make_unique<WriteLog>(&writes); }});
  game.RunUntil(0.5);
  // A copy, because writes keeps growing. The ten start-up writes must follow the order of
  // kSavedKeys, and ten is later the offset at which the progress writes begin.
  const std::vector<std::string> defaults(writes);
  ASSERT_EQ(defaults.size(), 10u);
  for (std::size_t i = 0; i < defaults.size(); ++i) EXPECT_EQ(defaults[i], Manager::kSavedKeys[i].key);

  auto& gm = game.Get<GameManager>("GameManager");
  gm.FinishLevel(true);
  game.RunFor(3.0);
  EXPECT_EQ(writes.size(), 10u);  // a loss saves nothing
  gm.FinishLevel(false);
  game.RunFor(3.0);
  EXPECT_EQ(std::vector<std::string>(writes.begin() + 10, writes.end()),
            (std::vector<std::string>{"realLevel", "currentLevel", "interLevel"}));
}

TEST(StartUp, MissingTemplateStartsNoRound) {
  HeadlessGame game;
  game.Get<LevelLogic>("LevelLogic").levels.pop_back();
  game.store().SetInt("currentLevel", 3);  // read by the first frame, after the store reset
  game.RunFor(1.0);
  EXPECT_EQ(Manager::instance->level, 3);
  EXPECT_FALSE(game.HasLog("Begin gameManager"));
  EXPECT_EQ(Manager::instance->gamesInSession, 0);
  EXPECT_FALSE(game.Get<LevelLogic>("LevelLogic").levelCont);
}

TEST(StartUp, FourthTemplateForBoardThree) {
  HeadlessGame game;
  game.store().SetInt("currentLevel", 3);
  game.RunFor(0.5);
  EXPECT_EQ(game.Get<LevelLogic>("LevelLogic").levelCont->object().name, "Level3");
}

TEST(LoaderFinishPath, CyclesThroughThreeBoards) {
  HeadlessGame game;
  game.RunUntil(0.5);
  auto& loader = game.Get<LevelLogic>("LevelLogic");
  // Three boards, not four: this path goes from 2 back to 0, while the round manager's path goes
  // on to 3.
  for (int expected : {1, 2, 0}) {
    loader.FinishLevel(false);
    loader.FinishLevel(false);  // a second win report is ignored
    game.RunFor(1.2);
    EXPECT_EQ(Manager::instance->level, expected);
    EXPECT_EQ(loader.levelCont->object().name, "Level" + std::to_string(expected));
  }
  // The grid now holds the old boards' rows before the new one's; the
  // pads still find their neighbours on their own board.
  Manager& m = *Manager::instance;
  // Four boards have been laid, the first and one after each of three wins, at seven rows each: 4
  // * 7 = 28. The newest has grid rows 21 to 27, so its row 6 is grid row 27, and using 6 as the
  // index would land on the first board.
  ASSERT_EQ(m.cellHolder->size(), 28u);
  MovePadController& pad = *m.cellHolder->back()[1];  // pad (6, 1) of the board in play
  pad.PadSelected(0);
  ASSERT_EQ(m.highLightList->size(), 4u);
  const auto& down = (*m.highLightList)[1];
  ASSERT_EQ(down.size(), 2u);
  for (const auto& p : down) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->object().parent(), pad.object().parent());
  }

  loader.FinishLevel(true);
  game.RunFor(1.2);
  EXPECT_EQ(Manager::instance->level, 0);
  EXPECT_EQ(game.audio().CountPlays("Win"), 3);
  EXPECT_EQ(game.audio().CountPlays("Fail"), 1);
  EXPECT_EQ(game.store().GetInt("currentLevel"), 0);  // this path saves nothing
}

// A level content with figure groups, spawned into the real game.
struct Groups : ::testing::Test {
  HeadlessGame game;
  LevelCont* content = nullptr;
  // The figures belong to the scene; these are plain pointers to them. groups[g][i] matches
  // active[g][i], inactive figures included, so indexes in the tests agree with the table passed
  // to Make.
  std::vector<std::vector<People*>> groups;

  void Make(const std::vector<std::vector<bool>>& active) {
    game.RunUntil(0.5);
    game.scene().Build([&](platform::Scene& s) {
      platform::Object& root = s.CreateObject("Walkers");
      content = &root.AddComponent<LevelCont>();
      platform::Object& target = s.CreateObject("Target", &root);
      content->targets.emplace_back(target);
      for (std::size_t g = 0; g < active.size(); ++g) {
        auto& group = s.CreateObject("Group" + std::to_string(g), &root).AddComponent<PplCont>();
        content->pplConts.emplace_back(group);
        groups.emplace_back();
        for (std::size_t i = 0; i < active[g].size(); ++i) {
          platform::Object& o = s.CreateObject("Walker", &group.object());
          auto& p = o.AddComponent<People>();
          group.people.emplace_back(p);
          groups.back().push_back(&p);
          o.SetActive(active[g][i]);
        }
      }
    });
  }
  // When each figure of a group started, or -1.
  std::vector<double> StartTimes(std::size_t g, double until) {
    // Times count from this call, so it belongs straight after StartPlayers. The figures are
    // sampled before the next frame runs, so one started inside StartPlayers reads 0.0, and later
    // starts are exact to one frame.
    std::vector<double> times(groups[g].size(), -1.0);
    const double t0 = game.time();
    while (game.time() < t0 + until) {
      for (std::size_t i = 0; i < groups[g].size(); ++i) {
        if (times[i] < 0.0 && groups[g][i]->moveStarted) times[i] = game.time() - t0;
      }
      game.RunFrames(1);
    }
    return times;
  }
};

TEST_F(Groups, StartOneAfterAnotherSkippingInactiveFigures) {
  Make({{true, false, true, true, true}});
  content->StartPlayers();
  const auto t = StartTimes(0, 1.5);
  // An inactive figure uses up no turn: figure 2 starts 0.3 s after figure 0, not 0.6 s.
  const std::vector<double> expected = {0.0, -1.0, 0.3, 0.6, 0.9};
  for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], expected[i], 1e-6) << "figure " << i;
  EXPECT_EQ(game.audio().CountPlays("Walk"), 1);
}

TEST_F(Groups, AllInactiveStartsNobodyButStillWalks) {
  Make({{false, false}});
  content->StartPlayers();
  game.RunFor(1.0);
  EXPECT_FALSE(groups[0][0]->moveStarted);
  EXPECT_FALSE(groups[0][1]->moveStarted);
  // The walking sound goes with the start of the group and not with a figure, so it plays with
  // nobody moving.
  EXPECT_EQ(game.audio().CountPlays("Walk"), 1);
}

TEST_F(Groups, TwoGroupsStartSideBySideAndStopTogether) {
  Make({{true, true, true}, {true, true}});
  content->StartPlayers();
  EXPECT_TRUE(groups[0][0]->moveStarted);
  EXPECT_TRUE(groups[1][0]->moveStarted);
  game.RunFor(0.1);
  // At 0.1 s the first figure of each group has started and the second is due at 0.3 s. One second
  // later the second ones still stand, so the stop has reached both groups.
  content->StopPlayers();  // the rest of each group stays where it is
  game.RunFor(1.0);
  EXPECT_FALSE(groups[0][1]->moveStarted);
  EXPECT_FALSE(groups[1][1]->moveStarted);
  EXPECT_GE(game.audio().CountPlays("Walk"), 1);
}

}  // namespace
}  // namespace fenceline
