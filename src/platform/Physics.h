#pragma once
// The physics world of a scene. (Filled in by the physics layer.)

#include <vector>

#include "platform/Math.h"

namespace platform {

class Scene;
class Object;

struct RaycastHit {
  Object* object = nullptr;
  Vec3 point{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
  // One fixed step, then the contact-start and trigger-enter reports.
  void Step(float dt);
  // Every collider the ray hits within maxDistance, triggers included, in
  // the order the broadphase gives them (not sorted by distance).
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance);

 private:
  Scene& scene_;
};

}  // namespace platform
