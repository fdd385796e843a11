#pragma once
// One round of the real game, headless: launched on a board, a line swiped
// through the real touch path, then stepped through the good-round check,
// watching where the figures go.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "support/Swipe.h"

namespace fenceline::testing {

inline constexpr double kGoodRoundCheck = 2.0;  // seconds from the boom to a won round

struct RoundResult {
  int level = -1;  // the board index the launch began on
  int booms = 0;   // "GoBoom ---- " lines
  double boomAt = -1.0;
  bool lost = false;
  bool won = false;
  double touchAfter = -1.0;      // boom to "Play Fail", when lost
  std::array<int, 28> raised{};  // regions of the walls standing after the swipe
  std::set<int> reached;         // pads a figure stood on within the check
  std::string escape;            // the first figure that left its region, if one did
};

// Board `board` launched on `seed`, the line `walls` swiped, and the round
// run to 0.05 s past the good-round check.
RoundResult PlayRound(int board, std::uint64_t seed, const std::vector<WallPlace>& walls);

// The least share of its pads reached, over the regions that hold bombs.
double LeastReach(const std::array<int, 28>& regions, const std::vector<GameBoard::Bomb>& bombs,
                  const std::set<int>& reached);

// "min / median / max" of `values` to two places, or "none".
std::string Spread(std::vector<double> values);

}  // namespace fenceline::testing
