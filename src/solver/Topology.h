#pragma once
// The board's topology as the walls draw it, independent of physics: pads
// joined through every edge that has no raised wall, flood-filled into
// regions. A board whose regions each hold bomb pads of one colour only
// keeps the colours apart; physics must agree with it.
//
// Pads are bits 4 c + r of a 28-bit mask; each direction keeps the mask of
// pads that may step that way, so a flood fill is a few shifts a step.
#include <array>
#include <cstdint>
#include <vector>

#include "solver/Bomb.h"
#include "solver/WallPlace.h"

namespace fenceline::solver {

class Topology {
 public:
  // No interior wall raised; the border always stands.
  Topology();
  void Raise(const WallPlace& w);
  // Border walls always count as raised.
  bool Raised(const WallPlace& w) const;

  // Region id of every pad, 4 c + r, numbered in pad order.
  std::array<int, kPads> Regions() const;
  // The pads joined to `pad`, as a mask.
  std::uint32_t Region(int pad) const;
  // Whether some region holds bomb pads of two colours.
  bool Mixed(const std::vector<Bomb>& bombs) const;
  // Pad steps from `pad` to every pad through open edges, -1 where it
  // cannot go.
  std::array<int, kPads> StepsFrom(int pad) const;

  // The raised walls as bits, by wall id: a key for the plans that
  // remember boards.
  std::array<std::uint64_t, 2> RaisedBits() const { return {raised_[0], raised_[1]}; }

  bool operator==(const Topology&) const = default;

 private:
  std::uint32_t Grow(std::uint32_t region) const;
  std::uint64_t raised_[2]{};  // by wall id; border walls are set from the start
  std::uint32_t up_;           // pads whose +z edge is open
  std::uint32_t down_;         // pads whose -z edge is open
  std::uint32_t right_;        // pads whose +x edge is open
  std::uint32_t left_;         // pads whose -x edge is open
};

}  // namespace fenceline::solver
