#pragma once
// Our tuning of the crowds' physics, not a rule of the game: the rules
// only say that a bomb pad's figures spread between the walls and that
// two colours touching loses the round. These values decide whether the
// simulation agrees with the walls the player sees.
//
// A released crowd member is kicked out of its bomb pad at `spawnSpeed` in
// a random direction on its first frame; after every physics step its
// speed is clamped, so that no crowd can be thrown over a wall.
#include "platform/Component.h"

namespace fenceline {

// ---- The figure's body ----
// Small enough that 60 fit on one walled-in pad without heaping over its
// walls (0.09 already overfills one).
inline constexpr float kFigureRadius = 0.07f;
// The capsule's whole height, its two caps included: a figure's body stands
// 0.30 tall, well under the walls (0.45).
inline constexpr float kFigureHeight = 0.30f;
// Continuous collision, as fractions of the radius: without it figures
// tunnel through the thin walls at burst speed.
inline constexpr float kCcdMotionFactor = 0.3f;
inline constexpr float kCcdSweptFactor = 0.8f;
// Frictionless and fully elastic (with the walls alike): figures slide
// and bounce instead of sticking in a heap, so a crowd keeps spreading
// until the good-round check ends.
inline constexpr float kFigureFriction = 0.0f;
inline constexpr float kFigureRestitution = 1.0f;

// ---- The burst and the clamps ----
// Slower crowds do not reach the far pads of board 0 within the
// two-second check, and a line that joins the colours would be won.
inline constexpr float kSpawnSpeed = 5.0f;
// Just over the burst speed: the kick goes through whole, but no push
// from the heap throws a figure faster, over a wall.
inline constexpr float kMaxHorizontalSpeed = 6.0f;
// A crowd never climbs: a figure squeezed up out of a heap rises slowly.
inline constexpr float kMaxUpSpeed = 0.5f;
// A falling figure moves 0.05 a step, less than its radius, so it never
// passes through a pad or the floor.
inline constexpr float kMaxFallSpeed = 3.0f;

class CrowdPhysics : public platform::Component {
 public:
  // ---- Scene settings ----
  float spawnSpeed = kSpawnSpeed;
  float maxHorizontal = kMaxHorizontalSpeed;
  float maxUp = kMaxUpSpeed;
  float maxDown = kMaxFallSpeed;

  void Start() override;
};

}  // namespace fenceline
