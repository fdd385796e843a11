// Placeholder until the Bullet world lands: bodies and colliders exist but
// nothing is simulated.
#include "platform/Physics.h"

namespace platform {

struct Collider::Handle {};
struct RigidBody::Handle {};
struct PhysicsWorld::Impl {};

void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::OnDestroy() {}

Vec3 RigidBody::velocity() const { return pendingVelocity_; }
void RigidBody::SetVelocity(Vec3 v) { pendingVelocity_ = v; }
Vec3 RigidBody::angularVelocity() const { return pendingAngular_; }
void RigidBody::SetAngularVelocity(Vec3 w) { pendingAngular_ = w; }
void RigidBody::MovePosition(Vec3) {}
bool RigidBody::inWorld() const { return false; }
void RigidBody::OnEnable() {}
void RigidBody::OnDisable() {}
void RigidBody::OnDestroy() {}

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsSettings) : scene_(scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray&, float) { return {}; }
std::size_t PhysicsWorld::bodyCount() const { return 0; }

}  // namespace platform
