#include "content/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"

namespace fenceline::content {

using platform::Vec2;
using platform::Vec3;

void FrameBox(platform::Camera& camera, Vec3 lo, Vec3 hi, Vec2 screenLo, Vec2 screenHi) {
  platform::Object& eye = camera.object();
  const platform::Quat turn = eye.rotation();
  const Vec3 right = turn * platform::kRight, up = turn * platform::kUp, forward = turn * platform::kForward;
  const Vec3 centre = (lo + hi) * 0.5f;
  const Vec2 screen = camera.screenSize();
  const Vec2 target = (screenLo + screenHi) * 0.5f;
  const Vec2 room = screenHi - screenLo;
  const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);

  // Start well back along the view, then close in: the picture's size goes
  // nearly as one over the distance and its place nearly with the camera's
  // move across, so each step takes most of the error away.
  eye.SetPosition(centre - forward * (glm::length(hi - lo) * 4.0f + 1.0f));
  for (int step = 0; step < 40; ++step) {
    Vec2 seenLo{1e9f}, seenHi{-1e9f};
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
      const Vec3 s = camera.WorldToScreenPoint(p);
      seenLo = glm::min(seenLo, Vec2(s.x, s.y));
      seenHi = glm::max(seenHi, Vec2(s.x, s.y));
    }
    const Vec2 seen = seenHi - seenLo;
    const float scale = std::max(seen.x / room.x, seen.y / room.y);
    const Vec2 off = (seenLo + seenHi) * 0.5f - target;
    const float depth = glm::dot(centre - eye.position(), forward);
    if (std::abs(scale - 1.0f) < 1e-5f && std::abs(off.x) < 0.01f && std::abs(off.y) < 0.01f) break;
    const Vec3 across = right * (off.x / (screen.x * 0.5f) * t * camera.aspect() * depth) +
                        up * (off.y / (screen.y * 0.5f) * t * depth);
    eye.SetPosition(eye.position() + across + forward * (depth * (1.0f - scale)));
  }
}

}  // namespace fenceline::content
