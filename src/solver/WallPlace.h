#pragma once
// A wall position by its place on the pad grid, and the grid's geometry.
//
// Pad (c, r) is centred at x = -1.95 + 1.3 r, z = -4.0 + 1.3 c (row c 0..6
// along +z, column r 0..3 along +x). A top wall Top(c, r) lies on the low-z
// edge of pad (c, r) (c = 7 is the high-z border), a side wall Side(c, r)
// on the low-x edge of pad (c, r) (r = 4 is the right border). Every wall
// position stands at height kWallY; a finger touches it on the floor, at
// kTouchY, where its edge line is drawn and its touch trigger lies.
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "solver/Corner.h"

namespace fenceline::solver {

inline constexpr int kRows = 7;
inline constexpr int kColumns = 4;
inline constexpr int kPads = kRows * kColumns;
inline constexpr int kTopWalls = (kRows + 1) * kColumns;   // 32
inline constexpr int kSideWalls = kRows * (kColumns + 1);  // 35
inline constexpr int kWalls = kTopWalls + kSideWalls;      // 67
inline constexpr float kWallY = 0.6f;
inline constexpr float kTouchY = 0.0f;

struct WallPlace {
  bool side;
  int c;
  int r;

  // 0..31 for the top walls (4 c + r), 32..66 for the side walls
  // (32 + 5 c + r).
  int id() const { return side ? kTopWalls + (kColumns + 1) * c + r : kColumns * c + r; }
  static WallPlace FromId(int id);
  // On the outer edge: raised from the start of every round.
  bool border() const { return side ? (r == 0 || r == kColumns) : (c == 0 || c == kRows); }
  // The two corners the wall runs between: low z then high z for a side
  // wall, low x then high x for a top wall.
  Corner cornerA() const { return {r, c}; }
  Corner cornerB() const { return side ? Corner{r, c + 1} : Corner{r + 1, c}; }
  // One of its ends lies on the outer edge (a border wall, or a wall
  // meeting the border at a right angle).
  bool touchesBorder() const { return cornerA().onBorder() || cornerB().onBorder(); }

  glm::vec3 centre() const;
  // Where a finger touches it: its centre on the floor.
  glm::vec3 touch() const;
  // The two ends, at the corners A and B.
  glm::vec3 endA() const;
  glm::vec3 endB() const;
  std::string name() const;
  bool operator==(const WallPlace&) const = default;
};
inline WallPlace Top(int c, int r) { return {false, c, r}; }
inline WallPlace Side(int c, int r) { return {true, c, r}; }

// The world point of a corner, on the floor where the lines meet (a corner
// is only ever a place to touch).
glm::vec3 CornerPoint(Corner k);
// The wall position centred at a world point (height ignored), if any: how
// a wall of the scene is found on the grid.
std::optional<WallPlace> WallAt(glm::vec3 world);
// The pad under a world point, as 4 c + r, or -1 off the grid.
int PadAt(glm::vec3 world);

}  // namespace fenceline::solver
