#include "platform/Physics.h"

namespace platform {

void PhysicsWorld::Step(float /*dt*/) {}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& /*ray*/, float /*maxDistance*/) { return {}; }

}  // namespace platform
