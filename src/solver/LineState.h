#pragma once
// Where a wall line stands and where the wall step lets it go on.
//
// The rules, as the wall step applies them: the round's first wall may be
// any wall position, border walls included; after it both of its ends are
// open; every later wall must meet the open end of the last one (in line
// with it or at a right angle), and its far end becomes the open end. Walls
// already raised may be selected again, but never the line's last wall
// itself. From the third wall of the round on, a wall that touches the
// outer edge sets the bombs off and ends the line.
#include <array>

#include "solver/WallPlace.h"

namespace fenceline::solver {

struct LineState {
  static constexpr int kBothEnds = -1;

  int last = -1;         // wall id of the line's last wall; -1 before the round's first
  int open = kBothEnds;  // corner id the line goes on from, or both ends of `last`
  int steps = 0;         // walls selected so far this round

  // The wall ids the next step may select, in id order; returns how many.
  int Continuations(std::array<int, kWalls>& out) const;
  bool Allows(const WallPlace& wall) const;
  // Whether selecting `wall` as the next step sets the bombs off.
  bool SetsOff(const WallPlace& wall) const { return steps >= 2 && wall.touchesBorder(); }
  // The state after selecting `wall`, a continuation.
  LineState After(const WallPlace& wall) const;
  // The state the wall step leaves after selecting `last` with these
  // direction flags set (the flags of the step that reached it), `steps`
  // walls selected this round in all.
  static LineState AfterWallStep(const WallPlace& last, bool goingUp, bool goingDown, bool goingLeft, bool goingRight,
                                 int steps);
};

// The wall ids meeting at a corner (2 to 4 of them), -1 past the last.
const std::array<int, 4>& WallsAt(Corner k);

}  // namespace fenceline::solver
