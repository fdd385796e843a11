#pragma once
// A corner of the pad grid, where wall ends meet: corner (i, j) lies at
// x = -2.6 + 1.3 i, z = -4.65 + 1.3 j, with i 0..4 and j 0..7. A wall line
// runs from corner to corner; the corners on the outer edge are the border.
#include <glm/vec3.hpp>

namespace fenceline::solver {

inline constexpr int kCornerColumns = 5;
inline constexpr int kCornerRows = 8;
inline constexpr int kCorners = kCornerColumns * kCornerRows;

struct Corner {
  int i;
  int j;
  int id() const { return kCornerColumns * j + i; }
  static Corner FromId(int id) { return {id % kCornerColumns, id / kCornerColumns}; }
  bool onBorder() const { return i == 0 || i == kCornerColumns - 1 || j == 0 || j == kCornerRows - 1; }
  bool operator==(const Corner&) const = default;
};

}  // namespace fenceline::solver
