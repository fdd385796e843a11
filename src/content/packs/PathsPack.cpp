#include "content/packs/PathsPack.h"

#include "content/TurnLevels.h"

namespace fenceline::content {

namespace {

using W = FixedWalls::Wall;

// A wall under pad (c, r), between rows c - 1 and c.
constexpr W Below(int c, int r) { return {c, r, false}; }
// A wall right of pad (c, r), between columns r and r + 1.
constexpr W RightOf(int c, int r) { return {c, r, true}; }

std::vector<platform::Vec3> Trace(std::initializer_list<TurnController::Cell> pads) {
  std::vector<platform::Vec3> out;
  for (const auto& p : pads) out.push_back(PadPoint(p.c, p.r));
  return out;
}

}  // namespace

Pack PathsPack() {
  std::vector<TurnLevel> levels;
  // Board 0, let it pass: column 3 is a corridor, open to the rest of the
  // board only at row 2, and the only way to the far row. The opponent
  // comes down it. A wall right under the opponent keeps it in the
  // corridor for good; walled off at the bottom, it walks past the door
  // and the corridor is the player's.
  {
    TurnLevel l;
    l.name = "Paths0";
    l.player = {0, 0};
    l.opponent = {6, 3};
    for (int c : {0, 1, 3, 4, 5, 6}) l.walls.push_back(RightOf(c, 2));
    for (int r : {0, 1, 2}) l.walls.push_back(Below(4, r));
    l.turnLimit = 6;
    l.hand = Trace({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    levels.push_back(l);
  }
  // Board 1, the low gate: the opponent starts on row 4 and its first walk
  // ends on row 1, so only the wall under row 1 holds it. The way up is
  // through its own column, by the gap in the middle barrier: get out of
  // its way first.
  {
    TurnLevel l;
    l.name = "Paths1";
    l.player = {0, 1};
    l.opponent = {4, 1};
    for (int r : {0, 2, 3}) l.walls.push_back(Below(4, r));
    for (int r : {0, 1, 2}) l.walls.push_back(Below(6, r));
    for (W w : {RightOf(4, 2), RightOf(3, 0), RightOf(3, 1), RightOf(4, 0), RightOf(4, 1)}) l.walls.push_back(w);
    l.turnLimit = 6;
    l.hand = Trace({{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}});
    levels.push_back(l);
  }
  // Board 2, hold it high: the way out of the bottom right runs down
  // column 0, the opponent's, and out again at row 2. Let the opponent
  // come lower than row 3 and it stands in that way.
  {
    TurnLevel l;
    l.name = "Paths2";
    l.player = {0, 2};
    l.opponent = {6, 0};
    for (int c : {1, 3, 4, 5, 6}) l.walls.push_back(RightOf(c, 0));
    for (int r : {1, 2, 3}) l.walls.push_back(Below(2, r));
    for (W w : {RightOf(0, 1), Below(1, 2), Below(5, 1), Below(5, 2), Below(4, 2), Below(4, 3)}) l.walls.push_back(w);
    l.turnLimit = 7;
    l.hand = Trace({{0, 2}, {0, 3}, {1, 3}, {1, 2}, {1, 1}});
    levels.push_back(l);
  }
  return TurnPack("paths", 1, "Draw your figure's path", std::move(levels));
}

}  // namespace fenceline::content
