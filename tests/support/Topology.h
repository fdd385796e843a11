#pragma once
// The board's topology as the walls draw it, independent of physics: pads
// joined through every edge that has no raised wall, flood-filled into
// regions. A round is fair when physics agrees with it: a board whose
// regions each hold bomb pads of one colour only must be won, any other
// must be lost.
#include <array>
#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "platform/Math.h"
#include "state/Lists.h"

namespace fenceline {
class FenceController;
}

namespace fenceline::testing {

// A wall position by grid place: a top wall Top(c, r) lies on the low-z edge
// of pad (c, r) (c = 7 is the high-z border), a side wall Side(c, r) on the
// low-x edge of pad (c, r) (r = 4 is the right border).
struct WallPlace {
  bool side;
  int c;
  int r;
  platform::Vec3 centre() const;  // where the wall position stands
  // Where a finger touches it: its edge line on the floor, as drawn.
  platform::Vec3 touch() const;
  // The two ends of the edge line on the floor.
  platform::Vec3 endA() const;
  platform::Vec3 endB() const;
  std::string name() const;
};
inline WallPlace Top(int c, int r) { return {false, c, r}; }
inline WallPlace Side(int c, int r) { return {true, c, r}; }

class Topology {
 public:
  // No interior wall raised (the border always stands).
  Topology() = default;
  // The raised walls (fenceUsed) of a built board.
  static Topology FromBoard(const RefList<FenceController>& fences);
  void Raise(const WallPlace& w);
  bool Raised(const WallPlace& w) const { return w.side ? sideBlocked_[w.c][w.r] : topBlocked_[w.c][w.r]; }

  // Region id of every pad, 4 c + r.
  std::array<int, 28> Regions() const;
  // Whether some region holds bomb pads of two colours.
  bool Mixed(const std::vector<GameBoard::Bomb>& bombs) const;
  // Pad steps from `pad` to every pad (4 c + r) through open edges, -1
  // where it cannot go.
  std::array<int, 28> StepsFrom(int pad) const;
  // The pad under a world point, as 4 c + r, or -1 off the grid.
  static int PadAt(platform::Vec3 world);

 private:
  // topBlocked[c][r]: edge between (c - 1, r) and (c, r); sideBlocked[c][r]:
  // edge between (c, r - 1) and (c, r).
  bool topBlocked_[8][4]{};
  bool sideBlocked_[7][5]{};
};

}  // namespace fenceline::testing
