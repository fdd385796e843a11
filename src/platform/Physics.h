#pragma once
// Physics: rigid bodies and colliders as components, and the scene's
// physics world over Bullet.
//
// A collider puts its object into the world while the object is active in
// the tree and the collider is enabled; otherwise the object has nothing
// in the world. A collider without a RigidBody on its object (or on an
// ancestor) is static and follows its object's transform. A held body
// (isKinematic) is moved by its transform and pushes free bodies; a free
// body writes its simulated placement back into the transform after each
// step.
//
// Reports, after each step, in a deterministic order: OnCollisionEnter on
// the first step two solid bodies touch (real contact points only, never
// the predictive ones continuous collision adds), and OnTriggerEnter on the
// first step a body overlaps a trigger. Both go to every component of both
// objects. Reports about objects removed meanwhile are dropped.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Scene;
class Object;
class RigidBody;

struct RaycastHit {
  Object* object = nullptr;
  Vec3 point{0.0f};
  float distance = 0.0f;
};

// ---- Colliders ----

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;
  bool isTrigger = false;
  // Seen by ray queries only: no body ever touches it or enters it, and the
  // physics step never visits it, so it costs the step nothing. For touch
  // targets that only the pointer's ray looks for. Never part of a body;
  // read, like the shape, when the collider enters the world.
  bool rayOnly = false;
  Vec3 center{0.0f};  // in the object's local space
  float friction = 0.5f;
  float restitution = 0.0f;

  // Shape fields (size, radius, height, center) are read when the collider
  // enters the world; to change them later, switch the collider off and on.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Internal: the world's handle for this collider.
  struct Handle;
  Handle* handle() const { return handle_.get(); }

 protected:
  friend class PhysicsWorld;
  std::unique_ptr<Handle> handle_;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f, 1.0f, 1.0f};  // full extent, local space
};

// Upright along the object's local y axis. `height` is the total height,
// caps included (at least 2 * radius).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

// ---- Rigid bodies ----

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;
  bool isKinematic = false;  // held: moved by the transform, pushes free bodies
  float mass = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool useGravity = true;
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;
  bool neverSleep = false;
  // Continuous collision: active above this speed per step (0: off), with a
  // swept sphere of this radius.
  float ccdMotionThreshold = 0.0f;
  float ccdSweptSphereRadius = 0.0f;
  // Speed limits a free body is held to after every step: its speed along
  // the ground (x and z), its rising speed and its falling speed.
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();
  float maxGroundSpeed = kNoLimit;
  float maxRiseSpeed = kNoLimit;
  float maxFallSpeed = kNoLimit;
  // Runs after every physics step while the body is in the world, to shape
  // its velocities further.
  std::function<void(RigidBody&)> afterStep;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  // Teleports a free body (and its transform) to a placement.
  void MovePosition(Vec3 position);
  bool inWorld() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Handle;
  Handle* handle() const { return handle_.get(); }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<Handle> handle_;
  Vec3 pendingVelocity_{0.0f};
  Vec3 pendingAngular_{0.0f};
};

// ---- The world ----

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene, PhysicsSettings settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step, then the contact-start and trigger-enter reports.
  void Step(float dt);
  // Every collider the ray hits within maxDistance, triggers and ray-only
  // colliders included, in the order the broadphase gives them (not sorted
  // by distance): the world's hits, then the ray-only colliders'.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance);

  // Rigid bodies currently in the world (held and free).
  std::size_t bodyCount() const;

  struct Impl;

 private:
  friend class Collider;
  friend class RigidBody;
  std::unique_ptr<Impl> impl_;
  Scene& scene_;
};

}  // namespace platform
