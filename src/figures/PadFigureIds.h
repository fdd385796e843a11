#pragma once
// The two pad figures of the turn mode, by colour id: the player's races
// up the board to its far row, the opponent's walks down toward row 0.
#include <cstdint>

namespace fenceline {

inline constexpr std::int32_t kPlayerFigureId = 0;
inline constexpr std::int32_t kOpponentFigureId = 1;
// The row each figure races for.
inline constexpr std::int32_t kPlayerGoalRow = 6;
inline constexpr std::int32_t kOpponentGoalRow = 0;

}  // namespace fenceline
