#pragma once
// The solid body of a wall position: the box figures bounce off while the
// wall stands. It lives under the wall model, so it is in the world exactly
// while the wall is shown. A border wall's body reaches `borderDepth`
// further out, away from the board, so that a crowd pressed hard against
// the outer edge can never be squeezed through it.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {
class BoxCollider;
}

namespace fenceline {

class WallBody : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Ref<platform::BoxCollider> box;  // on this object, after this component
  float borderDepth = 1.0f;
  platform::Vec3 boardCentre{0.0f, 0.0f, -0.1f};  // world centre of the pad grid

  // Runs when the wall is first shown, before the box enters the world.
  void Awake() override;
};

}  // namespace fenceline
