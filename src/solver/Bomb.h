#pragma once
// A bomb pad as the solver sees it: its place on the grid and its colour id.
#include <cstdint>

namespace fenceline::solver {

struct Bomb {
  std::int32_t c;  // row, 0..6 along +z
  std::int32_t r;  // column, 0..3 along +x
  std::int32_t colour;
};

}  // namespace fenceline::solver
