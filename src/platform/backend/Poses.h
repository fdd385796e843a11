#pragma once
// How an animation state shows: the state's number for the mesh shader,
// which swings a figure's limbs, and a transform of the whole object about
// its own origin, in its local space. Running leans forward and bobs,
// standing is upright with a slow breath, falling tips the figure over,
// and a burning fuse makes its charge throb and shake harder and harder.

#include <cstdint>
#include <string>

#include "platform/Math.h"

namespace platform::backend {

enum class PoseState : std::uint8_t { None = 0, Running = 1, Idle = 2, Falling = 3, Fuse = 4 };

PoseState PoseStateOf(const std::string& state);

// `phase` (0..1) keeps a crowd from moving in lockstep.
Mat4 PoseFor(PoseState state, double stateAge, float phase);

}  // namespace platform::backend
