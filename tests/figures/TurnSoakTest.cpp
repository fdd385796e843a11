// Random play on every board of the turn packs: random legal moves through
// the real input, 50 seeds a board. Every round must end, won or lost,
// within its turn limit, and no frame may leave input closed while nothing
// is under way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/FenceController.h"
#include "figures/PadFigureMotion.h"
#include "platform/Object.h"
#include "support/TurnGame.h"

namespace fenceline::testing {
namespace {

using Cell = TurnGame::Cell;
using Dir = TurnGame::Dir;

struct Board {
  std::string pack;
  int level;
};
void PrintTo(const Board& b, std::ostream* os) { *os << b.pack << b.level; }

bool Walking(const People& p) { return p.moveStarted || p.pathFinderStarted; }

// Something that will open input again is under way.
bool UnderWay(TurnGame& t) {
  return t.Moving() || Walking(t.player()) || Walking(t.opponent()) || t.enemy().AddFenceRoutine.IsRunning();
}

// A random walk over neighbouring pads (diagonals too), as a finger would
// draw it; it may run out of pads before the moves do.
std::vector<Cell> RandomPath(TurnGame& t, std::mt19937& rng, int length) {
  std::vector<Cell> path;
  std::vector<Cell> used{TurnGame::CellOf(t.player())};
  Cell at = used.front();
  for (int i = 0; i < length; ++i) {
    std::vector<Cell> next;
    for (int dc = -1; dc <= 1; ++dc) {
      for (int dr = -1; dr <= 1; ++dr) {
        const Cell n{at.c + dc, at.r + dr};
        if ((dc == 0 && dr == 0) || n.c < 0 || n.c > 6 || n.r < 0 || n.r > 3) continue;
        bool seen = false;
        for (const Cell& u : used) seen = seen || (u.c == n.c && u.r == n.r);
        if (!seen) next.push_back(n);
      }
    }
    if (next.empty()) break;
    at = next[std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(rng)];
    used.push_back(at);
    path.push_back(at);
  }
  return path;
}

// Any free wall position; every other time one in the opponent's column
// below it, so that rounds also get past the first walls.
FenceController* RandomFreeWall(TurnGame& t, std::mt19937& rng) {
  std::vector<FenceController*> free;
  for (auto& ref : *t.m().allFences) {
    if (!ref->fenceUsed && ref->trigger->activeSelf()) free.push_back(ref.get());
  }
  if (std::bernoulli_distribution(0.5)(rng)) {
    const Cell o = TurnGame::CellOf(t.opponent());
    std::vector<FenceController*> column;
    for (int c = 1; c <= o.c; ++c) {
      FenceController& w = t.Wall(c, o.r, false);
      if (!w.fenceUsed) column.push_back(&w);
    }
    if (!column.empty()) free = column;
  }
  if (free.empty()) return nullptr;
  return free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(rng)];
}

class TurnSoak : public ::testing::TestWithParam<Board> {};

TEST_P(TurnSoak, EveryRoundEndsWithinItsTurnsAndInputNeverHangs) {
  const Board& b = GetParam();
  int won = 0, lost = 0, reachedRow0 = 0, outOfTurns = 0, longest = 0;
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    TurnGame t(b.pack, b.level, seed);
    std::mt19937 rng(static_cast<std::uint32_t>(seed * 7919 + static_cast<std::uint64_t>(b.level)));
    const int limit = t.turns().turnLimit;
    // Each turn takes at most a move (a few seconds), the opponent's three
    // seconds and walk, and a wall: ten seconds a turn is plenty.
    const double deadline = t.game().time() + 10.0 * limit;
    int moves = 0;
    bool hung = false;
    while (!t.gm().hasFinished && t.game().time() < deadline) {
      if (!t.m().allowShot && !UnderWay(t)) {
        hung = true;
        break;
      }
      if (!t.m().allowShot || UnderWay(t)) {
        t.scene().RunFrame();
        continue;
      }
      if (t.m().shotType == 0) {
        const Cell from = TurnGame::CellOf(t.player());
        if (b.pack == "turns") {
          const Dir dir = static_cast<Dir>(std::uniform_int_distribution<int>(0, 3)(rng));
          const int events = std::uniform_int_distribution<int>(5, 12)(rng);  // some too short to count
          const float wobble = std::uniform_real_distribution<float>(0.0f, 0.09f)(rng);
          t.Swipe(from, dir, events, wobble);
        } else {
          t.Path(from, RandomPath(t, rng, t.gm().playerMoves));
        }
        if (!t.m().allowShot) ++moves;
      } else if (t.m().shotType == 1) {
        FenceController* w = RandomFreeWall(t, rng);
        ASSERT_NE(w, nullptr) << "a wall turn with nowhere to put a wall";
        if (b.pack == "turns") {
          t.TapWall(*w);
        } else {
          t.SwipeWall(*w);
        }
      } else {
        t.scene().RunFrame();
      }
      t.scene().RunFrame();
    }
    ASSERT_FALSE(hung) << "input closed with nothing under way, shotType " << t.m().shotType << " at "
                       << t.game().time();
    ASSERT_TRUE(t.gm().hasFinished) << "no result by " << t.game().time() << " s";
    EXPECT_LE(limit - t.turns().turnsLeft, limit);
    EXPECT_LE(moves, limit);
    EXPECT_EQ(t.wins() + t.fails(), 1);
    EXPECT_FALSE(t.game().HasLog("Opponent cannot move ")) << "every opponent turn walked";
    for (const std::string& line : t.game().log()) ASSERT_EQ(line.find("step aborted"), std::string::npos) << line;
    (t.wins() > 0 ? won : lost) += 1;
    reachedRow0 += t.game().HasLog("Opponent reached row 0 ") ? 1 : 0;
    outOfTurns += t.game().HasLog("Out of turns ") ? 1 : 0;
    longest = std::max(longest, moves);
  }
  std::cout << "[ soak ] " << b.pack << " " << b.level << ": " << won << " won, " << lost << " lost (" << reachedRow0
            << " by the opponent on row 0, " << outOfTurns << " out of turns, the rest by touching); longest "
            << longest << " moves\n";
}

INSTANTIATE_TEST_SUITE_P(Boards, TurnSoak,
                         ::testing::Values(Board{"turns", 0}, Board{"turns", 1}, Board{"turns", 2}, Board{"paths", 0},
                                           Board{"paths", 1}, Board{"paths", 2}),
                         [](const ::testing::TestParamInfo<Board>& info) {
                           return info.param.pack + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace fenceline::testing
