#pragma once
// Which wall position a touch on the board means. The board plane is the
// plane of the pads' tops, where the edge lines are drawn and a finger
// sees them; a point on it is (x, z). A finger that taps
// a wall lands anywhere along its length and a little to either side, so
// the wall meant is the one whose length lies nearest to the touch, within
// a fingertip's reach of it. Every tap on a wall, in every mode, asks here.
#include <optional>

#include "platform/Math.h"

namespace fenceline {

class FenceController;

// The height of the board plane, once a board is built.
std::optional<float> BoardHeight();
// Where `ray` meets the board plane, if it does in front of the camera.
std::optional<platform::Vec2> BoardPoint(const platform::Ray& ray);

// The wall position a touch at `at` means, if it may be taken now: of the
// wall positions that can be touched or stand raised, the one whose length
// lies nearest to `at` (between two equally near, the one whose middle is
// nearer), if that is within `reach`. A raised wall that cannot be touched
// still claims the touches on it: a tap on a standing wall takes nothing,
// rather than its neighbour round the corner. Null when no wall is within
// reach or the nearest cannot be touched.
FenceController* WallMeantAt(platform::Vec2 at, float reach);

}  // namespace fenceline
