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
  const float h = maxHorizontal, up = maxUp, down = maxDown;
  rb->afterStep = [h, up, down](platform::RigidBody& body) {
    platform::Vec3 v = body.velocity();
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    bool changed = false;
    if (flat > h) {
      v.x *= h / flat;
      v.z *= h / flat;
      changed = true;
    }
    if (v.y > up) {
      v.y = up;
      changed = true;
    } else if (v.y < -down) {
      v.y = -down;
      changed = true;
    }
    if (changed) body.SetVelocity(v);
  };
  const float angle = Random().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  rb->SetVelocity({spawnSpeed * std::cos(angle), 0.0f, spawnSpeed * std::sin(angle)});
}

}  // namespace fenceline
