// Physics must agree with the board: every line drawn through the real
// touch path is won exactly when the walls separate the colours, on many
// seeds, and no figure ever escapes its region, the board or the walls.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/MovePadController.h"
#include "figures/People.h"
#include "platform/Physics.h"
#include "state/Manager.h"
#include "support/GameFixture.h"
#include "support/Swipe.h"
#include "support/Topology.h"

namespace fenceline::testing {
namespace {

struct LineCase {
  int board;
  std::string name;
  std::vector<WallPlace> walls;
  bool separates;  // as designed; the predictor must agree
};

void PrintTo(const LineCase& line, std::ostream* os) { *os << "board " << line.board << " " << line.name; }

std::vector<WallPlace> Row(int c) { return {Top(c, 0), Top(c, 1), Top(c, 2), Top(c, 3)}; }
std::vector<WallPlace> Column(int r, int from, int to) {
  std::vector<WallPlace> out;
  for (int c = from; c <= to; ++c) out.push_back(Side(c, r));
  return out;
}

const std::vector<LineCase>& Lines() {
  static const std::vector<LineCase> kLines = {
      {0, "Row3", Row(3), true},
      {0, "Row5", Row(5), true},
      {0, "PocketTopRight", {Side(6, 3), Side(5, 3), Top(5, 3)}, false},
      {0, "CorridorRight", {Top(3, 0), Top(3, 1), Side(3, 2), Side(4, 2), Side(5, 2), Side(6, 2)}, false},
      {1, "ColumnX13", Column(3, 0, 6), true},
      {1, "ColumnX0", Column(2, 0, 6), true},
      {1, "PocketLowRight", {Side(0, 3), Side(1, 3), Side(2, 3), Top(3, 3)}, false},
      {1, "ColumnX13Upper", Column(3, 2, 6), false},
      {2,
       "LowPenWithNeck",
       {Top(3, 0), Top(3, 1), Side(3, 2), Side(4, 2), Top(5, 2), Side(4, 3), Side(3, 3), Top(3, 3)},
       true},
      {2, "HighPenWithNeck", {Top(4, 0), Side(3, 1), Top(3, 1), Side(3, 2), Side(4, 2), Top(5, 2), Top(5, 3)}, true},
      {2, "Row3", Row(3), false},
      {2, "Row5", Row(5), false},
      {3,
       "PenAndSplitDown",
       {Side(6, 3), Side(5, 3), Top(5, 2), Top(5, 1), Side(5, 1), Top(6, 1), Side(5, 2), Side(4, 2), Side(3, 2),
        Side(2, 2), Side(1, 2), Side(0, 2)},
       true},
      {3, "PenAndCorner", {Top(6, 3), Top(6, 2), Top(6, 1), Side(5, 1), Top(5, 1), Side(5, 2), Side(6, 2)}, true},
      {3, "PenOnly", {Top(5, 1), Side(5, 2), Top(6, 1), Side(5, 1), Top(5, 0)}, false},
      {3, "Row4", Row(4), false},
  };
  return kLines;
}

constexpr int kSeeds = 20;
constexpr double kCheck = 2.0;  // the good-round check after the boom

// The whole game, headless, started on board `board`: the store is wiped
// at creation and read on the first frame, so a board index written in
// between is where the launch begins.
struct Round {
  explicit Round(int board, std::uint64_t seed) : game(HeadlessGame::Options{.seed = seed}) {
    game.store().SetInt("currentLevel", board);
    game.services().log.AddSink([this](std::string_view channel, std::string_view text) {
      const double t = game.time();
      if (channel == platform::Log::kDebug && text == "GoBoom ---- " && boomAt < 0) boomAt = t;
      if (channel == "AUDIO" && text == "Play Fail" && failAt < 0) failAt = t;
      if (channel == "AUDIO" && text == "Play Win" && winAt < 0) winAt = t;
    });
    game.RunFor(0.5);  // set-up and the round-start fade
  }
  HeadlessGame game;
  double boomAt = -1.0, failAt = -1.0, winAt = -1.0;
};

class TopologyTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TopologyTest, PhysicsDecidesAsTheWallsDivide) {
  const LineCase& line = GetParam();
  Topology predicted;
  for (const WallPlace& w : line.walls) predicted.Raise(w);
  const auto& bombs = GameBoard::BombsOf(line.board);
  ASSERT_EQ(!predicted.Mixed(bombs), line.separates) << "the line table disagrees with the predictor";
  const auto regions = predicted.Regions();

  int won = 0;
  std::vector<double> firstTouch;
  double reachShareMin = 1.0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(::testing::Message() << line.name << " seed " << seed);
    Round round(line.board, static_cast<std::uint64_t>(seed));
    Manager& manager = *Manager::instance;
    ASSERT_EQ(manager.level, line.board);
    platform::Scene& scene = round.game.scene();
    Swipe(scene, line.walls);
    ASSERT_GE(round.boomAt, 0.0) << "the line never reached the border";
    EXPECT_EQ(round.game.CountLog("GoBoom ---- "), 1);
    // The line raised exactly its own walls.
    ASSERT_EQ(Topology::FromBoard(*manager.allFences).Regions(), regions);

    std::set<int> reached;
    bool escaped = false;
    auto booms = manager.booms;
    while (round.game.time() < round.boomAt + kCheck + 0.05) {
      scene.RunFrame();
      for (auto& bref : *booms) {
        MovePadController* bomb = bref.get();
        if (!bomb) continue;  // the round is over and its board gone
        const int home = regions[4 * bomb->c + bomb->r];
        for (platform::Object* f : bomb->object().children()) {
          if (!f->GetComponent<People>()) continue;
          const platform::Vec3 p = f->position();
          const int pad = Topology::PadAt(p);
          const bool out = pad < 0 || regions[pad] != home || p.y > 2.0f || p.y < -0.1f;
          if (out && !escaped) {
            ADD_FAILURE() << "figure of pad (" << bomb->c << "," << bomb->r << ") at " << p.x << "," << p.y << ","
                          << p.z << " left its region";
            escaped = true;
          }
          if (pad >= 0 && round.game.time() <= round.boomAt + kCheck) reached.insert(pad);
        }
      }
    }
    const bool lost = round.failAt >= 0.0;
    EXPECT_NE(lost, round.winAt >= 0.0) << "exactly one result";
    if (lost) {
      firstTouch.push_back(round.failAt - round.boomAt);
      EXPECT_LE(round.failAt, round.boomAt + kCheck + 1e-6);
    } else {
      ++won;
    }
    EXPECT_EQ(lost, !line.separates) << (lost ? "colours touched at " + std::to_string(round.failAt - round.boomAt)
                                              : std::string("no touch within the check"));
    std::set<int> crowded;
    for (const auto& b : bombs) crowded.insert(regions[4 * b.c + b.r]);
    for (int g : crowded) {
      int pads = 0, hit = 0;
      for (int p = 0; p < 28; ++p) {
        if (regions[p] != g) continue;
        ++pads;
        hit += reached.count(p) > 0;
      }
      reachShareMin = std::min(reachShareMin, static_cast<double>(hit) / pads);
    }
  }
  std::sort(firstTouch.begin(), firstTouch.end());
  std::string touch = firstTouch.empty() ? std::string("none")
                                         : fmt::format("{:.2f} / {:.2f} / {:.2f}", firstTouch.front(),
                                                       firstTouch[firstTouch.size() / 2], firstTouch.back());
  std::printf("[topology] board %d %-16s won %2d/%d  first touch min/median/max %s  least region reach %.2f\n",
              line.board, line.name.c_str(), won, kSeeds, touch.c_str(), reachShareMin);
}

INSTANTIATE_TEST_SUITE_P(Boards, TopologyTest, ::testing::ValuesIn(Lines()),
                         [](const ::testing::TestParamInfo<LineCase>& i) {
                           return "Board" + std::to_string(i.param.board) + "_" + i.param.name;
                         });

}  // namespace
}  // namespace fenceline::testing
