#pragma once
// Pointer events: press, move while pressed, release, end of drag, with a
// screen position in pixels (origin bottom-left, y up).

#include "platform/Math.h"

namespace platform {

struct PointerEvent {
  Vec2 position{0.0f};
  Vec2 delta{0.0f};  // movement since the previous event of the gesture
};

// Mixed into components that take pointer events over the game area. The
// scene delivers to every live, active handler in the order they were added.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

enum class PointerKind { Down, Drag, Up, EndDrag };

}  // namespace platform
