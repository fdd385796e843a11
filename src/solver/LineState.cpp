#include "solver/LineState.h"

#include <algorithm>

namespace fenceline::solver {

namespace {

struct CornerTable {
  std::array<std::array<int, 4>, kCorners> walls;
  CornerTable() {
    for (auto& w : walls) w.fill(-1);
    for (int id = 0; id < kWalls; ++id) {
      const WallPlace w = WallPlace::FromId(id);
      for (Corner k : {w.cornerA(), w.cornerB()}) {
        auto& at = walls[static_cast<std::size_t>(k.id())];
        *std::find(at.begin(), at.end(), -1) = id;  // ids rise, so each list is in id order
      }
    }
  }
};

const CornerTable& Table() {
  static const CornerTable kTable;
  return kTable;
}

}  // namespace

const std::array<int, 4>& WallsAt(Corner k) { return Table().walls[static_cast<std::size_t>(k.id())]; }

int LineState::Continuations(std::array<int, kWalls>& out) const {
  int n = 0;
  if (last < 0) {
    for (int id = 0; id < kWalls; ++id) out[static_cast<std::size_t>(n++)] = id;
    return n;
  }
  const WallPlace end = WallPlace::FromId(last);
  auto add = [&](Corner k) {
    for (int id : WallsAt(k)) {
      if (id >= 0 && id != last) out[static_cast<std::size_t>(n++)] = id;
    }
  };
  if (open == kBothEnds) {
    add(end.cornerA());
    add(end.cornerB());
    std::sort(out.begin(), out.begin() + n);
  } else {
    add(Corner::FromId(open));
  }
  return n;
}

bool LineState::Allows(const WallPlace& wall) const {
  std::array<int, kWalls> next;
  const int n = Continuations(next);
  return std::find(next.begin(), next.begin() + n, wall.id()) != next.begin() + n;
}

LineState LineState::After(const WallPlace& wall) const {
  LineState s;
  s.last = wall.id();
  s.steps = steps + 1;
  if (last < 0) return s;  // the first wall: both ends open
  const WallPlace end = WallPlace::FromId(last);
  for (Corner k : {end.cornerA(), end.cornerB()}) {
    if (open != kBothEnds && k.id() != open) continue;
    if (wall.cornerA() == k) s.open = wall.cornerB().id();
    if (wall.cornerB() == k) s.open = wall.cornerA().id();
  }
  return s;
}

LineState LineState::AfterWallStep(const WallPlace& last, bool goingUp, bool goingDown, bool goingLeft, bool goingRight,
                                   int steps) {
  LineState s;
  s.last = last.id();
  s.steps = steps;
  // A side wall goes on at the end its z move points to, a top wall at the
  // end of its x move; with no move (the round's first wall) at both.
  const bool towardB = last.side ? goingUp : goingRight;
  const bool towardA = last.side ? goingDown : goingLeft;
  if (towardB) s.open = last.cornerB().id();
  if (towardA) s.open = last.cornerA().id();
  return s;
}

}  // namespace fenceline::solver
