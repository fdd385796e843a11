#include "figures/WallPhysics.h"

#include <cmath>

#include "board/FenceController.h"
#include "platform/Object.h"
#include "platform/Physics.h"

namespace fenceline {

void WallPhysics::Awake() {
  platform::BoxCollider* b = box.get();
  if (!b) return;
  const FenceController* wall = nullptr;
  for (platform::Object* o = object().parent(); o && !wall; o = o->parent()) wall = o->GetComponent<FenceController>();
  if (!wall || !wall->isBorder) return;
  // Outward: away from the grid centre, across the wall.
  const platform::Vec3 p = object().position();
  const platform::Vec3 out = wall->isSide ? platform::Vec3{p.x > boardCentre.x ? 1.0f : -1.0f, 0.0f, 0.0f}
                                          : platform::Vec3{0.0f, 0.0f, p.z > boardCentre.z ? 1.0f : -1.0f};
  // The box is thin along its local z; find which way local z points.
  const platform::Vec3 localZ = object().rotation() * platform::kForward;
  const float sign = glm::dot(localZ, out) > 0.0f ? 1.0f : -1.0f;
  b->size.z += borderDepth;
  b->center.z += sign * borderDepth * 0.5f;
}

}  // namespace fenceline
