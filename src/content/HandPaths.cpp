#include "content/HandPaths.h"

namespace fenceline::content {

namespace {
// On the floor, where the edges are drawn and their touch triggers lie.
constexpr float kWallY = 0.0f;
}  // namespace

// Corners of the line, in drawing order. The finger starts just inside the
// border over the first wall and ends over the last, so that the swipe
// touches exactly the walls of the line.
std::vector<platform::Vec3> WinningSwipe(int board) {
  switch (board) {
    case 0:
      // Straight across between rows 2 and 3: the bottom pair from the top pair.
      return {{-2.3f, kWallY, -0.75f}, {2.3f, kWallY, -0.75f}};
    case 1:
      // Up the board between columns 2 and 3: the right column on its own.
      return {{1.3f, kWallY, -4.3f}, {1.3f, kWallY, 4.15f}};
    case 2:
      // Round the pad (3, 1) and up past (4, 2): the colour of the top row
      // gets the top rows and (3, 1); the other colour gets the rest.
      return {{-2.3f, kWallY, 0.55f}, {-1.3f, kWallY, 0.55f}, {-1.3f, kWallY, -0.75f},
              {0.0f, kWallY, -0.75f}, {0.0f, kWallY, 1.85f},  {2.3f, kWallY, 1.85f}};
    default:
      // In from the right under the top row, a pen round (5, 1), and up to
      // the top: the top-right pair, the pen, and the rest are apart.
      return {{2.3f, kWallY, 3.15f},
              {-1.3f, kWallY, 3.15f},
              {-1.3f, kWallY, 1.85f},
              {0.0f, kWallY, 1.85f},
              {0.0f, kWallY, 4.15f}};
  }
}

}  // namespace fenceline::content
