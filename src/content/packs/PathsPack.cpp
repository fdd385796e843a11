#include "content/packs/PathsPack.h"

#include "content/TurnLevels.h"

namespace fenceline::content {

Pack PathsPack() {
  std::vector<TurnLevel> levels;
  // Board 0, let it pass: column 3 is a corridor, open to the rest of the
  // board only at row 2, and the only way to the far row. The opponent
  // comes down it. A wall right under the opponent keeps it in the
  // corridor for good; walled off at the bottom, it walks past the door
  // and the corridor is the player's.
  levels.push_back({.name = "Paths0",
                    .player = {0, 0},
                    .opponent = {6, 3},
                    .walls = Join({Along(2, {0, 1, 3, 4, 5, 6}), Across(4, {0, 1, 2})}),
                    .turnLimit = 6,
                    .hand = Trace({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}})});
  // Board 1, the low gate: the opponent starts on row 4 and its first walk
  // ends on row 1, so only the wall under row 1 holds it. The way up is
  // through its own column, by the gap in the middle barrier, whose sides
  // are walled: get out of its way first.
  levels.push_back(
      {.name = "Paths1",
       .player = {0, 1},
       .opponent = {4, 1},
       .walls = Join({Across(4, {0, 2, 3}), Across(6, {0, 1, 2}), Along(0, {3, 4}), Along(1, {3, 4}), Along(2, {4})}),
       .turnLimit = 6,
       .hand = Trace({{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}})});
  // Board 2, hold it high: the way out of the bottom right runs down
  // column 0, the opponent's, and out again at row 2. Let the opponent
  // come lower than row 3 and it stands in that way.
  levels.push_back({.name = "Paths2",
                    .player = {0, 2},
                    .opponent = {6, 0},
                    .walls = Join({Along(0, {1, 3, 4, 5, 6}), Across(2, {1, 2, 3}), Along(1, {0}), Across(1, {2}),
                                   Across(5, {1, 2}), Across(4, {2, 3})}),
                    .turnLimit = 7,
                    .hand = Trace({{0, 2}, {0, 3}, {1, 3}, {1, 2}, {1, 1}})});
  return TurnPack("paths", 1, "Draw your figure's path", std::move(levels));
}

}  // namespace fenceline::content
