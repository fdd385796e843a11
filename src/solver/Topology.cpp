/*
 * Holds the board as bit masks and answers questions about joined pads by flood fill. Raise closes
 * an edge in the masks of both pads beside it. Grow reads those masks to spread a set of pads by
 * one step; Region repeats it until nothing changes, StepsFrom counts its passes, and Regions and
 * Mixed build on Region.
 */
#include "solver/Topology.h"

namespace fenceline::solver {

namespace {

constexpr std::uint32_t Bit(int pad) { return std::uint32_t{1} << pad; }

}  // namespace

Topology::Topology() : up_(0), down_(0), right_(0), left_(0) {
  for (int c = 0; c < kRows; ++c) {
    for (int r = 0; r < kColumns; ++r) {
      const int p = kColumns * c + r;
      if (c < kRows - 1) up_ |= Bit(p);
      if (c > 0) down_ |= Bit(p);
      // Leaving out the last column keeps Grow's shift from wrapping: pad 3 shifted by 1 would
      // land on pad 4, in the next row.
      if (r < kColumns - 1) right_ |= Bit(p);
      if (r > 0) left_ |= Bit(p);
    }
  }
  for (int id = 0; id < kWalls; ++id) {
    if (WallPlace::FromId(id).border()) raised_[id / 64] |= std::uint64_t{1} << (id % 64);
  }
}

void Topology::Raise(const WallPlace& w) {
  const int id = w.id();
  raised_[id / 64] |= std::uint64_t{1} << (id % 64);
  // Border walls lack a pad on one side: Side(0,0) would ask for bit -1 below.
  if (w.border()) return;
  if (w.side) {
    // Side(2,1) stands between pads 8 and 9: 8 loses right, 9 loses left.
    right_ &= ~Bit(kColumns * w.c + w.r - 1);
    left_ &= ~Bit(kColumns * w.c + w.r);
  } else {
    up_ &= ~Bit(kColumns * (w.c - 1) + w.r);
    down_ &= ~Bit(kColumns * w.c + w.r);
  }
}

bool Topology::Raised(const WallPlace& w) const {
  const int id = w.id();
  return (raised_[id / 64] >> (id % 64)) & 1u;
}

std::uint32_t Topology::Grow(std::uint32_t region) const {
  return region | ((region & up_) << kColumns) | ((region & down_) >> kColumns) | ((region & right_) << 1) |
         ((region & left_) >> 1);
}

std::uint32_t Topology::Region(int pad) const {
  std::uint32_t region = Bit(pad);
  for (;;) {
    const std::uint32_t grown = Grow(region);
    if (grown == region) return region;
    region = grown;
  }
}

std::array<int, kPads> Topology::Regions() const {
  std::array<int, kPads> region;
  region.fill(-1);
  int next = 0;
  for (int start = 0; start < kPads; ++start) {
    if (region[start] >= 0) continue;
    const std::uint32_t mask = Region(start);
    for (int p = 0; p < kPads; ++p) {
      if (mask & Bit(p)) region[p] = next;
    }
    ++next;
  }
  return region;
}

std::array<int, kPads> Topology::StepsFrom(int pad) const {
  std::array<int, kPads> steps;
  steps.fill(-1);
  std::uint32_t reached = Bit(pad);
  std::uint32_t frontier = reached;
  for (int step = 0; frontier; ++step) {
    for (int p = 0; p < kPads; ++p) {
      if (frontier & Bit(p)) steps[p] = step;
    }
    const std::uint32_t grown = Grow(reached);
    // Only pads new in this pass get the next number, so each keeps its shortest distance.
    frontier = grown & ~reached;
    reached = grown;
  }
  return steps;
}

bool Topology::Mixed(const std::vector<Bomb>& bombs) const {
  std::uint32_t covered = 0;
  for (const Bomb& b : bombs) {
    const int p = kColumns * b.c + b.r;
    // A region checked before holds one colour only, or the search would have returned.
    if (covered & Bit(p)) continue;
    const std::uint32_t region = Region(p);
    for (const Bomb& other : bombs) {
      if (other.colour != b.colour && (region & Bit(kColumns * other.c + other.r))) return true;
    }
    covered |= region;
  }
  return false;
}

}  // namespace fenceline::solver
