/*
 * Turns window events into Down, Drag, Up and EndDrag: Handle filters them by press_, which says
 * who owns the gesture, and Send maps each point through the letterbox before delivery.
 */
#include "app/WindowPointer.h"

namespace fenceline {

using platform::PointerKind;
using platform::Vec2;
using platform::backend::Letterbox;
using platform::backend::WindowEvent;

void WindowPointer::Handle(const WindowEvent& e, const Letterbox& box) {
  using Kind = WindowEvent::Kind;
  switch (e.kind) {
    case Kind::MouseDown:
      // Only the start is tested against the box: a drag or release outside it still goes through,
      // so the gesture gets its end.
      if (e.button != WindowEvent::kLeftButton || press_ != Press::None || !box.Contains(e.point)) break;
      press_ = Press::Mouse;
      Send(PointerKind::Down, e.point, box);
      break;
    case Kind::MouseMove:
      if (press_ == Press::Mouse) Send(PointerKind::Drag, e.point, box);
      break;
    case Kind::MouseUp:
      if (press_ == Press::Mouse && e.button == WindowEvent::kLeftButton) Release(e.point, box);
      break;
    case Kind::FingerDown:
      if (press_ != Press::None || !box.Contains(e.point)) break;
      press_ = Press::Finger;
      finger_ = e.finger;
      Send(PointerKind::Down, e.point, box);
      break;
    case Kind::FingerMove:
      // finger_ keeps its old value after a release, so it counts only while press_ is Finger.
      if (press_ == Press::Finger && e.finger == finger_) Send(PointerKind::Drag, e.point, box);
      break;
    case Kind::FingerUp:
      if (press_ == Press::Finger && e.finger == finger_) Release(e.point, box);
      break;
    case Kind::FocusLost:
      LetGo(box);
      break;
    default:
      break;
  }
}

void WindowPointer::LetGo(const Letterbox& box) {
  if (press_ != Press::None) Release(lastPoint_, box);
}

void WindowPointer::Send(PointerKind kind, Vec2 windowPoint, const Letterbox& box) {
  lastPoint_ = windowPoint;
  deliver_(kind, box.ToScreen(windowPoint));
}

void WindowPointer::Release(Vec2 windowPoint, const Letterbox& box) {
  // Cleared before delivery, so a LetGo called from the callback finds no press and sends no
  // second release.
  press_ = Press::None;
  Send(PointerKind::Up, windowPoint, box);
  Send(PointerKind::EndDrag, windowPoint, box);
}

}  // namespace fenceline
