#pragma once
// Our tuning of the walls' solid bodies for the crowds, not a rule of the
// game. A wall position's body is the box figures bounce off while the
// wall stands; it lives under the wall model, so it is in the world
// exactly while the wall is shown. A border wall's body reaches
// `borderDepth` further out, away from the board, so that a crowd pressed
// hard against the outer edge can never be squeezed through it.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {
class BoxCollider;
}

namespace fenceline {

// Far taller than the visible wall: a heap in a one-pad pen pokes over 1.0.
inline constexpr float kWallBodyHeight = 2.0f;
// A little thicker than the drawn wall (0.12): a figure it stops stands
// clear of the wall drawn.
inline constexpr float kWallBodyThickness = 0.16f;
// Longer than the edge (the pad spacing, 1.3) by a thickness, so that the
// bodies of two walls meeting at a corner overlap and leave no gap.
inline constexpr float kWallBodyLength = 1.3f + kWallBodyThickness;
// Deep enough that a crowd pressed against the border is never squeezed
// through it.
inline constexpr float kBorderDepth = 1.0f;
// The same as the figures': a wall takes no speed from a figure it turns back.
inline constexpr float kWallBodyFriction = 0.0f;
inline constexpr float kWallBodyRestitution = 1.0f;

class WallPhysics : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Ref<platform::BoxCollider> box;  // on this object, after this component
  float borderDepth = kBorderDepth;
  platform::Vec3 boardCentre{0.0f, 0.0f, -0.1f};  // world centre of the pad grid

  // Runs when the wall is first shown, before the box enters the world.
  void Awake() override;
};

}  // namespace fenceline
