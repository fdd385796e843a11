#pragma once
// Approximate float equality as the wall step's rules use it:
// |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
// The smallest positive float is the denormal FLT_TRUE_MIN, not FLT_MIN.
// Infinite or undefined differences compare unequal.

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace platform {

inline bool Approximately(float a, float b) {
  const float diff = std::fabs(b - a);
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return diff < std::max(1e-6f * scale, FLT_TRUE_MIN * 8.0f);
}

}  // namespace platform
