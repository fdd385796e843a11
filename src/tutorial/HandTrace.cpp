#include "tutorial/HandTrace.h"

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace fenceline {

void HandTrace::OnEnable() {
  if (path.empty() || !image) return;
  if (trace_.Exists()) {
    // Shown again: the one routine starts over from the first point.
    restart_ = true;
    trace_.Start();
  } else {
    trace_ = StartRoutine(TraceRout());
  }
}

void HandTrace::OnDisable() {
  trace_.Stop();
  if (image) {
    scene().tweens().Stop(image->object());
    image->CrossFadeAlpha(0.0f, 0.0f);
  }
}

platform::Vec3 HandTrace::ScreenAt(platform::Vec3 world) const {
  const platform::Camera* cam = scene().mainCamera();
  platform::Vec3 p = cam ? cam->WorldToScreenPoint(world) : world;
  return {p.x, p.y - fingertipOffset, 0.0f};
}

// One cycle: appear on the first point, slide point to point, rest, fade.
// After every wait the cycle gives way to a restart asked for meanwhile.
platform::Routine HandTrace::TraceRout() {
  for (;;) {
    restart_ = false;
    ++cycles_;
    platform::Object& hand = image->object();
    scene().tweens().Stop(hand);
    hand.SetPosition(ScreenAt(path.front()));
    image->CrossFadeAlpha(1.0f, 0.2f);
    co_await platform::Wait{0.3f};
    for (std::size_t i = 1; i < path.size() && !restart_; ++i) {
      const platform::Vec3 to = ScreenAt(path[i]);
      scene().tweens().MoveTo(hand, {.x = to.x, .y = to.y, .time = secondsPerStep, .ease = platform::Ease::Linear});
      co_await platform::Wait{secondsPerStep};
    }
    if (restart_) continue;
    co_await platform::Wait{pauseAtEnd};
    if (restart_) continue;
    image->CrossFadeAlpha(0.0f, 0.2f);
    co_await platform::Wait{0.4f};
  }
}

}  // namespace fenceline
