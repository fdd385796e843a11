/*
 * Starts fades through the scene's tween service and hit-tests elements as axis-aligned
 * rectangles.
 */
#include "platform/Ui.h"

#include <cmath>

#include "platform/Object.h"
#include "platform/Scene.h"

namespace platform {

void Graphic::CrossFadeAlpha(float target, float duration, bool /*ignoreTimeScale*/) {
  scene().tweens().CrossFade(*this, target, duration);
}

bool Graphic::Contains(Vec2 p) const {
  const Vec3 c = object().position();
  const Vec3 s = object().lossyScale();
  // Edges count as inside; with size.x 100 and scale 2, x may lie up to 100 pixels from the
  // centre.
  return std::fabs(p.x - c.x) <= 0.5f * size.x * std::fabs(s.x) &&
         std::fabs(p.y - c.y) <= 0.5f * size.y * std::fabs(s.y);
}

bool Button::AcceptsPress(Vec2 p) const {
  return isActiveAndEnabled() && interactable && visibleAlpha() > 0.01f && Contains(p);
}

}  // namespace platform
