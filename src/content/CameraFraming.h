#pragma once
// Aiming the camera at a small level: the camera keeps its turn and its
// field of view and only moves, nearer or farther and across, until a box
// of the world shows as large as it can inside a rectangle of the screen,
// centred in it. Touch rays go through the same camera, so what a finger
// lands on is what the picture shows there.
#include "platform/Camera.h"
#include "platform/Math.h"

namespace fenceline::content {

// The world box runs from `lo` to `hi`; the screen rectangle from
// `screenLo` to `screenHi`, in screen pixels (origin bottom-left).
void FrameBox(platform::Camera& camera, platform::Vec3 lo, platform::Vec3 hi, platform::Vec2 screenLo,
              platform::Vec2 screenHi);

}  // namespace fenceline::content
