/*
 * Hands the speed limits to the figure's body and kicks it once, at start; without a body nothing
 * happens.
 */
#include "figures/CrowdPhysics.h"

#include <cmath>
#include <numbers>

#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Random.h"

namespace fenceline {

void CrowdPhysics::Start() {
  platform::RigidBody* rb = object().GetComponent<platform::RigidBody>();
  if (!rb) return;
  rb->maxGroundSpeed = maxHorizontal;
  rb->maxRiseSpeed = maxUp;
  rb->maxFallSpeed = maxDown;
  const float angle = Random().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  // At speed 5, a quarter turn gives (0, 0, 5).
  rb->SetVelocity({spawnSpeed * std::cos(angle), 0.0f, spawnSpeed * std::sin(angle)});
}

}  // namespace fenceline
