#pragma once
// How a figure's animation state shows: a transform of the figure about
// its own origin, in its local space. Running leans forward and bobs,
// standing is upright with a slow breath, falling tips the figure over.

#include <string>

#include "platform/Math.h"

namespace platform::backend {

// `phase` (0..1) keeps a crowd from moving in lockstep.
Mat4 PoseFor(const std::string& state, double stateAge, float phase);

}  // namespace platform::backend
