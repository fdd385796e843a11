#include "content/HandPaths.h"

namespace fenceline::content {

namespace {
constexpr float kWallY = 0.6f;  // wall positions stand at this height
}

std::vector<platform::Vec3> WinningSwipe(int board) {
  switch (board) {
    case 0:
      // Straight across between rows 2 and 3: the bottom pair from the top pair.
      return {{-1.95f, kWallY, -0.75f}, {-0.65f, kWallY, -0.75f}, {0.65f, kWallY, -0.75f}, {1.95f, kWallY, -0.75f}};
    case 1:
      // Up the board between columns 2 and 3: the right column on its own.
      return {{1.3f, kWallY, -4.0f}, {1.3f, kWallY, -2.7f}, {1.3f, kWallY, -1.4f}, {1.3f, kWallY, -0.1f},
              {1.3f, kWallY, 1.2f},  {1.3f, kWallY, 2.5f},  {1.3f, kWallY, 3.8f}};
    case 2:
      // A step around the middle bombs: low rows with pad (4, 2) on one side.
      return {{-1.95f, kWallY, -2.05f}, {-0.65f, kWallY, -2.05f}, {0.0f, kWallY, -1.4f},
              {0.0f, kWallY, -0.1f},    {0.65f, kWallY, 0.55f},   {1.95f, kWallY, 0.55f}};
    default:
      // Across between rows 3 and 4, then up beside the top-right pad.
      return {{-1.95f, kWallY, 0.55f}, {-0.65f, kWallY, 0.55f}, {0.65f, kWallY, 0.55f}, {1.3f, kWallY, 1.2f},
              {1.3f, kWallY, 2.5f},    {1.3f, kWallY, 3.8f}};
  }
}

}  // namespace fenceline::content
