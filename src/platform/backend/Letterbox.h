#pragma once
// Fitting the game's portrait virtual screen into a window of any shape:
// the largest rectangle of the virtual aspect, centred, with bars on the
// two spare sides. Pointer positions are mapped back through it.

#include <algorithm>

#include "platform/Math.h"

namespace platform::backend {

struct Letterbox {
  // The virtual screen's rectangle inside the window, in window units with
  // the origin at the top-left (SDL's convention).
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  Vec2 virtualSize{540.0f, 960.0f};

  static Letterbox Fit(Vec2 window, Vec2 virtualSize) {
    Letterbox b;
    b.virtualSize = virtualSize;
    if (window.x <= 0.0f || window.y <= 0.0f || virtualSize.x <= 0.0f || virtualSize.y <= 0.0f) return b;
    const float scale = std::min(window.x / virtualSize.x, window.y / virtualSize.y);
    b.width = virtualSize.x * scale;
    b.height = virtualSize.y * scale;
    b.x = (window.x - b.width) * 0.5f;
    b.y = (window.y - b.height) * 0.5f;
    return b;
  }

  // A window point (origin top-left, y down) as a virtual screen point
  // (origin bottom-left, y up). Points on the bars map outside 0..size.
  Vec2 ToScreen(Vec2 window) const {
    if (width <= 0.0f || height <= 0.0f) return {0.0f, 0.0f};
    return {(window.x - x) / width * virtualSize.x, (1.0f - (window.y - y) / height) * virtualSize.y};
  }

  bool Contains(Vec2 window) const {
    return window.x >= x && window.x <= x + width && window.y >= y && window.y <= y + height;
  }
};

}  // namespace platform::backend
