#include "content/packs/TurnsPack.h"

#include "content/TurnLevels.h"

namespace fenceline::content {

Pack TurnsPack() {
  std::vector<TurnLevel> levels;
  // Board 0: an open board. The opponent comes down column 2 three pads at
  // a time and reaches row 0 on its second walk; the player needs three
  // steps up. One wall under the opponent, in time, wins the race.
  levels.push_back(
      {.name = "Turns0", .player = {0, 1}, .opponent = {6, 2}, .turnLimit = 5, .hand = SwipeTrace({0, 1}, 0.0f, 1.3f)});
  // Board 1: a barrier across the middle with one gap, in the opponent's
  // column. The opponent walks through the gap; a wall right under it
  // plugs the gap for good, and the player must pass through it too. Let
  // it come down, stop it low, then go up through the gap behind it.
  levels.push_back({.name = "Turns1",
                    .player = {0, 3},
                    .opponent = {6, 1},
                    .walls = Across(4, {0, 2, 3}),
                    .turnLimit = 7,
                    .hand = SwipeTrace({0, 3}, 0.0f, 1.3f)});
  // Board 2: the player starts at the foot of the opponent's column, and
  // the opponent's first walk ends one pad above it: a step up walks into
  // it. Step aside first; then only the lowest wall of the column holds it.
  levels.push_back({.name = "Turns2",
                    .player = {0, 2},
                    .opponent = {4, 2},
                    .walls = Join({Across(3, {3, 0}), Along(1, {2})}),
                    .turnLimit = 7,
                    .hand = SwipeTrace({0, 2}, 1.3f, 0.0f)});
  return TurnPack("turns", 0, "Tap your figure, then swipe", std::move(levels));
}

}  // namespace fenceline::content
