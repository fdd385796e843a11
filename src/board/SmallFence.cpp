/*
 * Turns on a segment's renderer and slides it to 0.8 above its present local height, so a call on
 * a risen segment lifts it again.
 */
#include "board/SmallFence.h"

#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Scene.h"

namespace fenceline {

void SmallFence::ShowWall(bool /*isBorder*/) {
  if (mr) mr->SetEnabled(true);
  Raise();
}

void SmallFence::Raise() {
  platform::Object& o = object();
  platform::TweenOptions rise;
  rise.y = o.localPosition.y + 0.8f;
  rise.time = 0.2f;
  rise.ease = platform::Ease::Linear;
  rise.isLocal = true;
  scene().tweens().MoveTo(o, rise);
}

}  // namespace fenceline
