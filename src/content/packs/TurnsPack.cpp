#include "content/packs/TurnsPack.h"

#include "content/TurnLevels.h"

namespace fenceline::content {

namespace {

using W = FixedWalls::Wall;

// A wall under pad (c, r), between rows c - 1 and c.
constexpr W Below(int c, int r) { return {c, r, false}; }

// The first-rounds hand: a press on the figure's pad and a swipe away
// from it in the direction of the first good step.
std::vector<platform::Vec3> Swipe(TurnController::Cell from, float dx, float dz) {
  const platform::Vec3 p = PadPoint(from.c, from.r);
  return {p, {p.x + dx * 0.5f, p.y, p.z + dz * 0.5f}, {p.x + dx, p.y, p.z + dz}};
}

}  // namespace

Pack TurnsPack() {
  std::vector<TurnLevel> levels;
  // Board 0: an open board. The opponent comes down column 2 three pads at
  // a time and reaches row 0 on its second walk; the player needs three
  // steps up. One wall under the opponent, in time, wins the race.
  {
    TurnLevel l;
    l.name = "Turns0";
    l.player = {0, 1};
    l.opponent = {6, 2};
    l.turnLimit = 5;
    l.hand = Swipe(l.player, 0.0f, 1.3f);
    levels.push_back(l);
  }
  // Board 1: a barrier across the middle with one gap, in the opponent's
  // column. The opponent walks through the gap; a wall right under it
  // plugs the gap for good, and the player must pass through it too. Let
  // it come down, stop it low, then go up through the gap behind it.
  {
    TurnLevel l;
    l.name = "Turns1";
    l.player = {0, 3};
    l.opponent = {6, 1};
    l.walls = {Below(4, 0), Below(4, 2), Below(4, 3)};
    l.turnLimit = 7;
    l.hand = Swipe(l.player, 0.0f, 1.3f);
    levels.push_back(l);
  }
  // Board 2: the player starts at the foot of the opponent's column, and
  // the opponent's first walk ends one pad above it: a step up walks into
  // it. Step aside first; then only the lowest wall of the column holds it.
  {
    TurnLevel l;
    l.name = "Turns2";
    l.player = {0, 2};
    l.opponent = {4, 2};
    l.walls = {Below(3, 3), Below(3, 0), {2, 1, true}};
    l.turnLimit = 7;
    l.hand = Swipe(l.player, 1.3f, 0.0f);
    levels.push_back(l);
  }
  return TurnPack("turns", 0, "Tap your figure, then swipe", std::move(levels));
}

}  // namespace fenceline::content
