// Lines traced as a finger draws them, a quarter pad off, wobbling, slow
// and fast, through the real input path: the walls raised must be exactly
// the line the finger meant, on every board.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/FenceController.h"
#include "state/Manager.h"
#include "support/FingerTrace.h"
#include "support/GameFixture.h"
#include "support/Swipe.h"

namespace fenceline::testing {
namespace {

// One gesture through `points`: pressed at the first, a drag event a frame
// at each later one, released at the last.
void Trace(HeadlessGame& game, const std::vector<platform::Vec3>& points) {
  TouchDown(game.scene(), points.front());
  for (std::size_t k = 1; k < points.size(); ++k) {
    game.RunFrames(1);
    TouchDrag(game.scene(), points[k]);
  }
  TouchUp(game.scene(), points.back());
}

std::set<std::string> RaisedInterior() {
  std::set<std::string> out;
  for (auto& f : *Manager::instance->allFences) {
    if (!f->fenceUsed || f->isBorder) continue;
    const platform::Vec3 p = f->object().position();
    out.insert(fmt::format("{:.2f},{:.2f}", p.x + 0.0f, p.z + 0.0f));
  }
  return out;
}

std::set<std::string> Places(const std::vector<WallPlace>& walls) {
  std::set<std::string> out;
  for (const WallPlace& w : walls) out.insert(fmt::format("{:.2f},{:.2f}", w.centre().x + 0.0f, w.centre().z + 0.0f));
  return out;
}

struct LineCase {
  int board;
  std::string kind;
  std::vector<Corner> turns;
};

// The lines every board is tried with, and each board's own winning line
// (the one its hand hint draws).
std::vector<LineCase> Lines() {
  const std::vector<std::pair<std::string, std::vector<Corner>>> common = {
      {"straight_border_to_border", {{0, 3}, {4, 3}}},
      {"straight_inside", {{2, 1}, {2, 4}}},
      {"one_turn_from_border", {{0, 5}, {2, 5}, {2, 3}}},
      {"one_turn_to_border", {{1, 2}, {3, 2}, {3, 0}}},
      {"two_turns_inside", {{1, 6}, {1, 4}, {3, 4}, {3, 3}}},
      {"two_turns_border_to_border", {{4, 6}, {2, 6}, {2, 1}, {0, 1}}},
  };
  const std::vector<Corner> winning[4] = {
      {{0, 3}, {4, 3}},
      {{3, 0}, {3, 7}},
      {{0, 4}, {1, 4}, {1, 3}, {2, 3}, {2, 5}, {4, 5}},
      {{4, 6}, {1, 6}, {1, 5}, {2, 5}, {2, 7}},
  };
  std::vector<LineCase> out;
  for (int board = 0; board < 4; ++board) {
    out.push_back({board, "winning", winning[board]});
    for (const auto& [kind, turns] : common) out.push_back({board, kind, turns});
  }
  return out;
}

void PrintTo(const LineCase& c, std::ostream* os) { *os << "board " << c.board << " " << c.kind; }

class SwipeTolerance : public ::testing::TestWithParam<LineCase> {};

// The eight ways a finger lies `q` off a line: on either side of each
// stretch, and off both ways at once, which cuts some corners and
// overshoots others.
std::vector<platform::Vec3> Offsets(float q) {
  return {{q, 0, 0}, {-q, 0, 0}, {0, 0, q}, {0, 0, -q}, {q, 0, q}, {q, 0, -q}, {-q, 0, q}, {-q, 0, -q}};
}

// Whether a finger tracing `line` off by `offset` raises exactly it.
bool RaisesTheLine(const LineCase& line, platform::Vec3 offset, float spacing, float wobble, std::mt19937& rng,
                   std::uint32_t seed, std::string* what) {
  HeadlessGame game(HeadlessGame::Options{.seed = seed});
  game.store().SetInt("currentLevel", line.board);
  game.RunFor(0.5);
  EXPECT_EQ(Manager::instance->level, line.board);
  Trace(game, FingerPath(line.turns, {.offset = offset, .spacing = spacing, .wobble = wobble}, rng));
  const std::set<std::string> raised = RaisedInterior();
  const int booms = game.CountLog("GoBoom ---- ");
  const bool exact = raised == Places(WallsThrough(line.turns)) && booms == (line.turns.back().onBorder() ? 1 : 0);
  if (!exact && what) {
    *what = fmt::format("offset {},{} spacing {:.3f}: raised {} walls [{}], {} booms", offset.x, offset.z, spacing,
                        raised.size(), fmt::join(raised, " "), booms);
  }
  return exact;
}

TEST_P(SwipeTolerance, RaisesExactlyTheLineTracedAQuarterPadOff) {
  const LineCase& line = GetParam();
  int misses = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    // Slow to fast: 0.05 to 0.3 between two drag events.
    const float spacing = std::uniform_real_distribution<float>(0.05f, 0.3f)(rng);
    for (const platform::Vec3& offset : Offsets(0.3f)) {
      std::string what;
      if (!RaisesTheLine(line, offset, spacing, 0.05f, rng, seed, &what)) {
        ++misses;
        ADD_FAILURE() << "seed " << seed << " " << what;
      }
    }
  }
  EXPECT_EQ(misses, 0);
}

// How far off can a finger be? The share of traces that raise exactly
// their line, by how far off the line they run (wobble 0.05 on top), over
// every line of every board. A measurement, not a check:
//   build/fenceline-tests --gtest_also_run_disabled_tests --gtest_filter='*SwipeToleranceMeasure*'
TEST(SwipeToleranceMeasure, DISABLED_ShareOfExactLinesByDistanceOffTheLine) {
  for (const float q : {0.1f, 0.2f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f}) {
    int exact = 0, all = 0;
    for (const LineCase& line : Lines()) {
      for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        std::mt19937 rng(seed);
        const float spacing = std::uniform_real_distribution<float>(0.05f, 0.3f)(rng);
        for (const platform::Vec3& offset : Offsets(q)) {
          exact += RaisesTheLine(line, offset, spacing, 0.05f, rng, seed, nullptr);
          ++all;
        }
      }
    }
    std::printf("%.2f off the line: %d of %d traces raise exactly their line (%.1f%%)\n", q, exact, all,
                100.0 * exact / all);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, SwipeTolerance, ::testing::ValuesIn(Lines()),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           return fmt::format("board{}_{}", info.param.board, info.param.kind);
                         });

}  // namespace
}  // namespace fenceline::testing
