#pragma once
// The swipe each board's hand animation traces: the centres of the wall
// positions of a line that wins that board, in drawing order.
#include <vector>

#include "platform/Math.h"

namespace fenceline::content {

std::vector<platform::Vec3> WinningSwipe(int board);

}  // namespace fenceline::content
