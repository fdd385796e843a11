#pragma once
// The one pointer the game sees in a window. The left mouse button or a
// finger that goes down on the virtual screen owns the gesture until it
// lifts; meanwhile other buttons and fingers are ignored, and a press on
// the letterbox bars is no press. Window points become virtual screen
// points through the letterbox. A gesture that loses the window's focus is
// let go where it was last seen, so the game never waits for a release
// that will not come.

#include <cstdint>
#include <functional>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/WindowEvent.h"

namespace fenceline {

class WindowPointer {
 public:
  // Where the game's pointer events go: the scene's delivery, or anything
  // that wants to see them first.
  using Deliver = std::function<void(platform::PointerKind kind, platform::Vec2 screen)>;

  explicit WindowPointer(Deliver deliver) : deliver_(std::move(deliver)) {}

  // Takes any window event; those that are not about the pointer (keys,
  // quit, resizes) are left alone. `box` is the virtual screen's place in
  // the window now.
  void Handle(const platform::backend::WindowEvent& event, const platform::backend::Letterbox& box);

  bool pressed() const { return press_ != Press::None; }

  // Ends the gesture in progress, if any, where it was last seen: the
  // window lost the focus, or a key replaced the board under the finger.
  // The button or finger that is still down is ignored until it lifts.
  void LetGo(const platform::backend::Letterbox& box);

 private:
  enum class Press { None, Mouse, Finger };

  void Send(platform::PointerKind kind, platform::Vec2 windowPoint, const platform::backend::Letterbox& box);
  void Release(platform::Vec2 windowPoint, const platform::backend::Letterbox& box);

  Deliver deliver_;
  Press press_ = Press::None;
  std::int64_t finger_ = 0;
  platform::Vec2 lastPoint_{0.0f};  // where the game last saw the gesture, in the window
};

}  // namespace fenceline
