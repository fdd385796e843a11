// The physics world over Bullet.
//
// Sections: conversions and filter groups; world entries (one Bullet
// collision object each); the handles components hold; membership (which
// collider lives in which entry); building entries; syncing with the scene;
// the step and its reports; ray queries; the component entry points.
//
// Ray-only colliders live in a collision world of their own that the step
// never visits: bodies never meet them, the step never pays for them, and
// they never change the order in which the step meets everything else.
//
// Membership changes are recorded at once but built lazily, at the next
// step or ray query: templates set a component's fields after adding it,
// and the world must see the final values. Anything leaving the world is
// taken out of Bullet immediately, so nothing in Bullet ever points at a
// destroyed object.
#include "platform/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Step.h"

namespace platform {

// ------------------------------------------------ conversions and groups
namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Who meets whom in the broadphase. Statics never meet statics or held
// bodies (neither moves the other); triggers meet bodies only.
enum Group : int { kFreeGroup = 1, kStaticGroup = 2, kHeldGroup = 4, kTriggerGroup = 8 };
constexpr int kFreeMask = kFreeGroup | kStaticGroup | kHeldGroup | kTriggerGroup;
constexpr int kStaticMask = kFreeGroup;
constexpr int kHeldMask = kFreeGroup | kTriggerGroup;
constexpr int kTriggerMask = kFreeGroup | kHeldGroup;

// A contact point counts as a touch at this separation or less. Bullet
// keeps points a little apart in its manifolds; those are near misses.
constexpr btScalar kTouchDistance = 0.0f;
// Rays asked for "any distance" still need an end point.
constexpr float kMaxRayLength = 1.0e4f;

bool PendingRemoval(const Object& o) {
  for (const Object* p = &o; p; p = p->parent()) {
    if (p->removalPending()) return true;
  }
  return false;
}

}  // namespace

// ------------------------------------------------------------- entries
namespace physics_detail {

// What a collider's shape is at a world scale: all it takes to build it,
// and to tell whether two shapes are the same.
struct ShapeSpec {
  enum class Kind : std::uint8_t { None, Box, Capsule, Sphere };
  Kind kind = Kind::None;
  Vec3 size{0.0f};  // box: half extents; capsule: radius, total height; sphere: radius
  // Bit patterns, so that every size has its place in the shape cache.
  std::array<std::uint32_t, 4> Key() const {
    return {static_cast<std::uint32_t>(kind), std::bit_cast<std::uint32_t>(size.x),
            std::bit_cast<std::uint32_t>(size.y), std::bit_cast<std::uint32_t>(size.z)};
  }
};

// One collision object in Bullet: a body with its solid colliders, or one
// static collider, or one trigger.
struct Entry {
  enum class Kind : std::uint8_t { Static, Trigger, Body };
  Kind kind = Kind::Static;
  bool rayOnly = false;      // in the ray-only world
  std::uint64_t serial = 0;  // of the component that owns the entry
  Object* object = nullptr;  // reports go here
  RigidBody* body = nullptr;
  Collider* collider = nullptr;  // static and trigger: the collider it stands for
  // Shapes are shared between entries of the same size: a crowd of one
  // figure shape is one capsule to Bullet.
  std::shared_ptr<btCollisionShape> shape;
  std::vector<std::shared_ptr<btCollisionShape>> childShapes;  // compound parts
  std::vector<Object*> childObjects;                           // compound part index -> its collider's object
  ShapeSpec spec;                                              // of the shape, when it is not a compound
  std::unique_ptr<btCollisionObject> co;
  // A single-shape body sits at its collider's centre; this is that
  // centre in the object's rotated frame, scale applied.
  Vec3 centerOffset{0.0f};
  // Static and trigger: the object's world matrix when last placed.
  Mat4 placed{1.0f};

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(co.get()); }
};

// Exposes the predictive contacts continuous collision adds each step, so
// the reports can leave them out: they sit at distance 0 or less between
// bodies that only might meet.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const { return m_predictiveManifolds; }

 protected:
  // What Bullet does before each step, except that the list of last
  // step's predictive manifolds is emptied, not freed: a crowd in flight
  // would otherwise grow it afresh, allocation by allocation, every step.
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resize(0);
    if (m_nonStaticRigidBodies.size() > 0) {
      createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
    }
  }
};

// Bullet's solver grows its pools by doubling whenever a batch of islands
// holds more bodies or contacts than any before. They start at a size no
// board's crowd outgrows (its batches peak at some 150 bodies and 130
// contacts), so a step never allocates for them.
class Solver : public btSequentialImpulseConstraintSolver {
 public:
  Solver() {
    constexpr int kBodies = 512, kContacts = 1024;
    m_tmpSolverBodyPool.reserve(kBodies);
    m_tmpSolverContactConstraintPool.reserve(kContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(kContacts);
    m_orderTmpConstraintPool.reserve(kContacts);
    m_orderFrictionConstraintPool.reserve(kContacts);
  }
};

// What the per-step loops need of a body entry, kept in one array rather
// than in the entries scattered over the heap.
struct BodySlot {
  Entry* entry = nullptr;
  Object* object = nullptr;
  btRigidBody* rigid = nullptr;
  RigidBody* body = nullptr;
  Vec3 centerOffset{0.0f};
  // Free body: the local placement written back after the last step, to
  // notice game code moving the object itself.
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool held = false;
};

struct Touch {
  std::uint64_t a = 0, b = 0;  // entry serials, a < b
  bool trigger = false;
  // Who hears first, then who hears second; read only while both entries
  // still stand, right after the touches are collected.
  const Entry* first = nullptr;
  const Entry* second = nullptr;
  friend bool operator<(const Touch& l, const Touch& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; }
  friend bool operator==(const Touch& l, const Touch& r) { return l.a == r.a && l.b == r.b; }
};

}  // namespace physics_detail

using physics_detail::BodySlot;
using physics_detail::Entry;
using physics_detail::ShapeSpec;
using physics_detail::Touch;

namespace {

// An entry's serial and kind ride on its Bullet object as well, so that the
// search for touches over every manifold never visits the entries.
void Label(btCollisionObject& co, Entry& e) {
  co.setUserPointer(&e);
  co.setUserIndex(static_cast<int>(static_cast<std::uint32_t>(e.serial)));
  co.setUserIndex2(static_cast<int>(static_cast<std::uint32_t>(e.serial >> 32)));
  co.setUserIndex3(static_cast<int>(e.kind));
}
std::uint64_t SerialOf(const btCollisionObject& co) {
  return std::uint64_t{static_cast<std::uint32_t>(co.getUserIndex())} |
         std::uint64_t{static_cast<std::uint32_t>(co.getUserIndex2())} << 32;
}
bool IsTrigger(const btCollisionObject& co) { return co.getUserIndex3() == static_cast<int>(Entry::Kind::Trigger); }

}  // namespace

// ------------------------------------------------------------- handles

struct Collider::Handle {
  PhysicsWorld::Impl* world = nullptr;
  std::uint64_t serial = 0;
  bool live = false;             // between OnEnable and OnDisable
  bool dirty = false;            // queued for the next build
  std::unique_ptr<Entry> entry;  // static or trigger
  RigidBody* body = nullptr;     // the body whose entry holds this collider
};

struct RigidBody::Handle {
  PhysicsWorld::Impl* world = nullptr;
  std::uint64_t serial = 0;
  bool live = false;
  bool dirty = false;
  std::unique_ptr<Entry> entry;
  std::vector<Collider*> colliders;  // solid colliders in the entry
};

// --------------------------------------------------------------- world

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& settings)
      : dispatcher(&config),
        world(&dispatcher, &broadphase, &solver, &config),
        rayDispatcher(&config),
        rayWorld(&rayDispatcher, &rayBroadphase, &config) {
    world.setGravity(ToBt(settings.gravity));
    // The solver visits constraints in a fixed order: same inputs, same bits.
    world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  }
  ~Impl() {
    for (Entry* e : statics) world.removeCollisionObject(e->co.get());
    for (const BodySlot& b : bodies) world.removeRigidBody(b.rigid);
    for (Entry* e : rayOnly) rayWorld.removeCollisionObject(e->co.get());
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  physics_detail::Solver solver;
  physics_detail::DynamicsWorld world;
  // Ray-only colliders: found by rays, never stepped.
  btCollisionDispatcher rayDispatcher;
  btDbvtBroadphase rayBroadphase;
  btCollisionWorld rayWorld;

  std::uint64_t nextSerial = 1;
  std::vector<Collider*> dirtyColliders;
  std::vector<RigidBody*> dirtyBodies;
  std::vector<Entry*> statics;   // static and trigger entries, in build order
  std::vector<BodySlot> bodies;  // body entries, in build order
  std::vector<Entry*> rayOnly;   // ray-only entries, in build order
  // Shapes by size, while some entry uses them.
  std::map<std::array<std::uint32_t, 4>, std::weak_ptr<btCollisionShape>> shapes;
  std::size_t shapesPruned = 0;

  // Reports: pairs touching after the last step, sorted.
  std::vector<Touch> touching;
  std::vector<Touch> current;
  std::vector<Touch> fresh;
  std::vector<Ref<RigidBody>> hooked;
  struct Report {
    Ref<Object> a, b;
    bool trigger;
  };
  std::vector<Report> reports;
  std::vector<const btPersistentManifold*> predictive;
  std::vector<Collider*> scratch;

  // ---- membership ----
  void MarkCollider(Collider& c);
  void MarkBody(RigidBody& b);
  void RemoveEntry(std::unique_ptr<Entry>& e);
  void DropBodyEntry(RigidBody& b);
  void ColliderChanged(Collider& c, bool live);
  void BodyChanged(RigidBody& b, bool live);
  void Forget(Collider& c);
  void Forget(RigidBody& b);
  static RigidBody* BodyOf(const Collider& c);
  bool WouldBeInWorld(const RigidBody& b);
  void Flush();

  // ---- building ----
  std::shared_ptr<btCollisionShape> ShapeFor(const ShapeSpec& spec);
  void BuildOwn(Collider& c);
  void BuildBody(RigidBody& b);

  // ---- step ----
  void SyncPlaced(std::vector<Entry*>& entries, btCollisionWorld& in);
  void SyncFromScene();
  void WriteBack();
  void CollectTouches();
  void Deliver();
};

namespace {

// The collider's shape at a world scale; Kind::None for a plain Collider.
ShapeSpec SpecOf(const Collider& c, Vec3 scale) {
  const Vec3 s = glm::abs(scale);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    return {ShapeSpec::Kind::Box, glm::max(glm::abs(box->size) * s * 0.5f, Vec3(1e-4f))};
  }
  if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float r = std::max(cap->radius * std::max(s.x, s.z), 1e-4f);
    return {ShapeSpec::Kind::Capsule, {r, std::max(cap->height * s.y, 2.0f * r), 0.0f}};
  }
  if (const auto* sph = dynamic_cast<const SphereCollider*>(&c)) {
    return {ShapeSpec::Kind::Sphere, {std::max(sph->radius * std::max({s.x, s.y, s.z}), 1e-4f), 0.0f, 0.0f}};
  }
  return {};
}

std::shared_ptr<btCollisionShape> BuildShape(const ShapeSpec& spec) {
  switch (spec.kind) {
    case ShapeSpec::Kind::Box: {
      const Vec3 half = spec.size;
      auto shape = std::make_shared<btBoxShape>(ToBt(half));
      // The margin rounds the corners; keep it well inside thin boxes.
      shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
      return shape;
    }
    case ShapeSpec::Kind::Capsule:
      // Bullet takes the height between the cap centres.
      return std::make_shared<btCapsuleShape>(spec.size.x, spec.size.y - 2.0f * spec.size.x);
    case ShapeSpec::Kind::Sphere:
      return std::make_shared<btSphereShape>(spec.size.x);
    case ShapeSpec::Kind::None:
      break;
  }
  return nullptr;
}

btTransform Placement(Vec3 position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace

// ---------------------------------------------------------- membership

void PhysicsWorld::Impl::MarkCollider(Collider& c) {
  if (c.handle_->dirty) return;
  c.handle_->dirty = true;
  dirtyColliders.push_back(&c);
}

void PhysicsWorld::Impl::MarkBody(RigidBody& b) {
  if (b.handle_->dirty) return;
  b.handle_->dirty = true;
  dirtyBodies.push_back(&b);
}

void PhysicsWorld::Impl::RemoveEntry(std::unique_ptr<Entry>& e) {
  if (!e) return;
  if (e->kind == Entry::Kind::Body) {
    world.removeRigidBody(e->rigid());
    std::erase_if(bodies, [&e](const BodySlot& b) { return b.entry == e.get(); });
  } else if (e->rayOnly) {
    rayWorld.removeCollisionObject(e->co.get());
    std::erase(rayOnly, e.get());
  } else {
    world.removeCollisionObject(e->co.get());
    std::erase(statics, e.get());
  }
  e.reset();
}

void PhysicsWorld::Impl::DropBodyEntry(RigidBody& b) {
  auto& h = *b.handle_;
  if (h.entry) {
    // Keep the motion, so a body switched off and on again goes on moving.
    b.pendingVelocity_ = FromBt(h.entry->rigid()->getLinearVelocity());
    b.pendingAngular_ = FromBt(h.entry->rigid()->getAngularVelocity());
  }
  RemoveEntry(h.entry);
  for (Collider* c : h.colliders) c->handle_->body = nullptr;
  h.colliders.clear();
}

RigidBody* PhysicsWorld::Impl::BodyOf(const Collider& c) {
  for (Object* o = &c.object(); o; o = o->parent()) {
    for (const auto& comp : o->components()) {
      auto* rb = dynamic_cast<RigidBody*>(comp.get());
      if (rb && rb->handle_ && rb->handle_->live) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::ColliderChanged(Collider& c, bool live) {
  auto& h = *c.handle_;
  h.live = live;
  if (!live) RemoveEntry(h.entry);
  MarkCollider(c);
}

void PhysicsWorld::Impl::BodyChanged(RigidBody& b, bool live) {
  b.handle_->live = live;
  if (!live) DropBodyEntry(b);
  MarkBody(b);
  // The colliders below may move between this body and the static world.
  scratch.clear();
  b.object().GetComponentsInChildren<Collider>(scratch, true);
  for (Collider* c : scratch) {
    if (c->handle_) MarkCollider(*c);
  }
}

void PhysicsWorld::Impl::Forget(Collider& c) {
  auto& h = *c.handle_;
  RemoveEntry(h.entry);
  if (h.body) {
    std::erase(h.body->handle_->colliders, &c);
    MarkBody(*h.body);
    h.body = nullptr;
  }
  if (h.dirty) std::erase(dirtyColliders, &c);
  h.dirty = false;
  h.live = false;
}

void PhysicsWorld::Impl::Forget(RigidBody& b) {
  DropBodyEntry(b);
  if (b.handle_->dirty) std::erase(dirtyBodies, &b);
  b.handle_->dirty = false;
  b.handle_->live = false;
}

bool PhysicsWorld::Impl::WouldBeInWorld(const RigidBody& b) {
  if (!b.handle_ || !b.handle_->live) return false;
  if (!b.handle_->dirty) return b.handle_->entry != nullptr;
  scratch.clear();
  b.object().GetComponentsInChildren<Collider>(scratch, true);
  for (Collider* c : scratch) {
    if (c->handle_ && c->handle_->live && !c->isTrigger && BodyOf(*c) == &b) return true;
  }
  return false;
}

void PhysicsWorld::Impl::Flush() {
  if (dirtyColliders.empty() && dirtyBodies.empty()) return;
  // Colliders first: they decide which bodies need building.
  const auto cols = std::move(dirtyColliders);
  dirtyColliders.clear();
  for (Collider* c : cols) {
    auto& h = *c->handle_;
    h.dirty = false;
    RemoveEntry(h.entry);
    if (h.body) MarkBody(*h.body);
    if (!h.live) continue;
    RigidBody* b = c->isTrigger || c->rayOnly ? nullptr : BodyOf(*c);
    if (b) {
      MarkBody(*b);
    } else {
      BuildOwn(*c);
    }
  }
  const auto bods = std::move(dirtyBodies);
  dirtyBodies.clear();
  for (RigidBody* b : bods) {
    b->handle_->dirty = false;
    DropBodyEntry(*b);
    if (b->handle_->live) BuildBody(*b);
  }
}

// ------------------------------------------------------------ building

std::shared_ptr<btCollisionShape> PhysicsWorld::Impl::ShapeFor(const ShapeSpec& spec) {
  if (spec.kind == ShapeSpec::Kind::None) return nullptr;
  std::weak_ptr<btCollisionShape>& slot = shapes[spec.Key()];
  if (auto shape = slot.lock()) return shape;
  auto shape = BuildShape(spec);
  slot = shape;
  // Sizes no entry uses any more go once the cache has doubled.
  if (shapes.size() > 2 * shapesPruned + 16) {
    std::erase_if(shapes, [](const auto& kv) { return kv.second.expired(); });
    shapesPruned = shapes.size();
  }
  return shape;
}

void PhysicsWorld::Impl::BuildOwn(Collider& c) {
  Object& o = c.object();
  const Vec3 scale = o.lossyScale();
  const ShapeSpec spec = SpecOf(c, scale);
  auto shape = ShapeFor(spec);
  if (!shape) return;
  auto e = std::make_unique<Entry>();
  e->kind = c.isTrigger ? Entry::Kind::Trigger : Entry::Kind::Static;
  e->serial = c.handle_->serial;
  e->object = &o;
  e->collider = &c;
  e->spec = spec;
  e->shape = std::move(shape);
  e->placed = o.worldMatrix();
  e->co = std::make_unique<btCollisionObject>();
  e->co->setCollisionShape(e->shape.get());
  e->co->setFriction(c.friction);
  e->co->setRestitution(c.restitution);
  const Quat rot = o.rotation();
  e->co->setWorldTransform(Placement(o.position() + rot * (c.center * scale), rot));
  int flags = e->co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger || c.rayOnly) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e->co->setCollisionFlags(flags);
  Label(*e->co, *e);
  if (c.rayOnly) {
    e->rayOnly = true;
    rayWorld.addCollisionObject(e->co.get());
    rayOnly.push_back(e.get());
  } else {
    if (c.isTrigger) {
      world.addCollisionObject(e->co.get(), kTriggerGroup, kTriggerMask);
    } else {
      world.addCollisionObject(e->co.get(), kStaticGroup, kStaticMask);
    }
    statics.push_back(e.get());
  }
  c.handle_->entry = std::move(e);
}

void PhysicsWorld::Impl::BuildBody(RigidBody& b) {
  auto& h = *b.handle_;
  Object& o = b.object();
  scratch.clear();
  o.GetComponentsInChildren<Collider>(scratch, true);
  std::vector<Collider*> parts;
  for (Collider* c : scratch) {
    if (c->handle_ && c->handle_->live && !c->isTrigger && !c->rayOnly && BodyOf(*c) == &b) parts.push_back(c);
  }
  if (parts.empty()) return;

  const Vec3 position = o.position();
  const Quat rotation = o.rotation();
  auto e = std::make_unique<Entry>();
  e->kind = Entry::Kind::Body;
  e->serial = h.serial;
  e->object = &o;
  e->body = &b;
  if (parts.size() == 1 && &parts[0]->object() == &o) {
    const Vec3 scale = o.lossyScale();
    e->spec = SpecOf(*parts[0], scale);
    e->shape = ShapeFor(e->spec);
    e->centerOffset = parts[0]->center * scale;
    e->childObjects.push_back(&o);
  } else {
    // Several colliders, or colliders on child objects: one compound shape
    // in the body object's frame.
    auto compound = std::make_shared<btCompoundShape>(false, static_cast<int>(parts.size()));
    const Quat inv = glm::inverse(rotation);
    for (Collider* c : parts) {
      Object& co = c->object();
      const Vec3 scale = co.lossyScale();
      auto part = ShapeFor(SpecOf(*c, scale));
      if (!part) continue;
      const Quat crot = co.rotation();
      const Vec3 cpos = co.position() + crot * (c->center * scale);
      compound->addChildShape(Placement(inv * (cpos - position), inv * crot), part.get());
      e->childShapes.push_back(std::move(part));
      e->childObjects.push_back(&co);
    }
    if (e->childShapes.empty()) return;
    e->shape = std::move(compound);
  }
  if (!e->shape) return;

  const bool held = b.isKinematic;
  // A free body needs a positive mass; a zero or negative one would make
  // Bullet treat it as static and never move it.
  const btScalar mass = held ? 0.0f : std::max(b.mass, 1e-4f);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (!held) e->shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e->shape.get(), inertia);
  info.m_startWorldTransform = Placement(position + rotation * e->centerOffset, rotation);
  info.m_friction = parts[0]->friction;
  info.m_restitution = parts[0]->restitution;
  info.m_linearDamping = b.linearDamping;
  info.m_angularDamping = b.angularDamping;
  auto body = std::make_unique<btRigidBody>(info);
  Label(*body, *e);
  if (held) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet derives a held body's velocity from its last two placements,
    // which is what lets it push: it must never fall asleep.
    body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    body->setAngularFactor(
        btVector3(b.freezeRotationX ? 0.0f : 1.0f, b.freezeRotationY ? 0.0f : 1.0f, b.freezeRotationZ ? 0.0f : 1.0f));
    if (!b.useGravity) {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (b.ccdMotionThreshold > 0.0f) {
      body->setCcdMotionThreshold(b.ccdMotionThreshold);
      body->setCcdSweptSphereRadius(b.ccdSweptSphereRadius);
    }
    if (b.neverSleep) body->setActivationState(DISABLE_DEACTIVATION);
    body->setLinearVelocity(ToBt(b.pendingVelocity_));
    body->setAngularVelocity(ToBt(b.pendingAngular_));
  }
  e->co = std::move(body);
  if (held) {
    world.addRigidBody(e->rigid(), kHeldGroup, kHeldMask);
  } else {
    world.addRigidBody(e->rigid(), kFreeGroup, kFreeMask);
  }
  for (Collider* c : parts) c->handle_->body = &b;
  h.colliders = std::move(parts);
  bodies.push_back({e.get(), &o, e->rigid(), &b, e->centerOffset, o.localPosition, o.localRotation, held});
  h.entry = std::move(e);
}

// ------------------------------------------------------ scene sync, step

// Statics and triggers (of the world, or of the ray-only world) take their
// placement from the scene.
void PhysicsWorld::Impl::SyncPlaced(std::vector<Entry*>& entries, btCollisionWorld& in) {
  for (Entry* e : entries) {
    Object& o = *e->object;
    const Mat4 m = o.worldMatrix();
    if (m == e->placed) continue;
    e->placed = m;
    Collider* c = e->collider;
    const Vec3 scale = o.lossyScale();
    const Quat rot = o.rotation();
    const btTransform t = Placement(o.position() + rot * (c->center * scale), rot);
    // A new scale needs a new shape; a move only a new placement.
    if (SpecOf(*c, scale).Key() != e->spec.Key()) {
      MarkCollider(*c);
      continue;
    }
    e->co->setWorldTransform(t);
    in.updateSingleAabb(e->co.get());
  }
}

// Statics, triggers and held bodies take their placement from the scene;
// a free body whose object game code moved is teleported there.
void PhysicsWorld::Impl::SyncFromScene() {
  SyncPlaced(statics, world);
  Flush();
  for (BodySlot& b : bodies) {
    Object& o = *b.object;
    btRigidBody* rb = b.rigid;
    if (b.held) {
      const Quat rot = o.rotation();
      // Only the current placement: Bullet keeps the previous one and
      // derives the velocity from the two.
      rb->setWorldTransform(Placement(o.position() + rot * b.centerOffset, rot));
      world.updateSingleAabb(rb);
    } else if (o.localPosition != b.writtenPosition || o.localRotation != b.writtenRotation) {
      const Quat rot = o.rotation();
      const btTransform t = Placement(o.position() + rot * b.centerOffset, rot);
      rb->setWorldTransform(t);
      rb->setInterpolationWorldTransform(t);
      rb->activate(true);
      world.updateSingleAabb(rb);
      b.writtenPosition = o.localPosition;
      b.writtenRotation = o.localRotation;
    }
  }
}

namespace {

// Holds a free body to its speed limits.
void LimitSpeed(RigidBody& body, const btRigidBody& rb) {
  Vec3 v = FromBt(rb.getLinearVelocity());
  const float ground = std::sqrt(v.x * v.x + v.z * v.z);
  bool changed = false;
  if (ground > body.maxGroundSpeed) {
    v.x *= body.maxGroundSpeed / ground;
    v.z *= body.maxGroundSpeed / ground;
    changed = true;
  }
  if (v.y > body.maxRiseSpeed) {
    v.y = body.maxRiseSpeed;
    changed = true;
  } else if (v.y < -body.maxFallSpeed) {
    v.y = -body.maxFallSpeed;
    changed = true;
  }
  if (changed) body.SetVelocity(v);
}

}  // namespace

void PhysicsWorld::Impl::WriteBack() {
  for (BodySlot& b : bodies) {
    btRigidBody* rb = b.rigid;
    if (b.held || !rb->isActive()) continue;
    const btTransform& t = rb->getWorldTransform();
    const Quat rot = FromBt(t.getRotation());
    Object& o = *b.object;
    o.SetRotation(rot);
    o.SetPosition(FromBt(t.getOrigin()) - rot * b.centerOffset);
    b.writtenPosition = o.localPosition;
    b.writtenRotation = o.localRotation;
    LimitSpeed(*b.body, *rb);
  }
}

// The pairs touching now, from Bullet's contact manifolds. A pair starts
// touching on a real contact point (distance at most kTouchDistance) and
// stays touching while Bullet keeps any point for it, so a resting pair
// whose distance hovers around zero is reported once.
void PhysicsWorld::Impl::CollectTouches() {
  predictive.clear();
  const auto& pm = world.predictiveManifolds();
  for (int i = 0; i < pm.size(); ++i) predictive.push_back(pm[i]);
  std::sort(predictive.begin(), predictive.end());

  current.clear();
  fresh.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    if (!predictive.empty() && std::binary_search(predictive.begin(), predictive.end(), m)) continue;
    const btCollisionObject* ca = m->getBody0();
    const btCollisionObject* cb = m->getBody1();
    if (!ca->getUserPointer() || !cb->getUserPointer()) continue;
    if (SerialOf(*ca) > SerialOf(*cb)) std::swap(ca, cb);
    Touch t{SerialOf(*ca), SerialOf(*cb), IsTrigger(*ca) || IsTrigger(*cb),
            static_cast<const Entry*>(ca->getUserPointer()), static_cast<const Entry*>(cb->getUserPointer())};
    // The body hears of a trigger before the trigger does.
    if (IsTrigger(*ca)) std::swap(t.first, t.second);
    const bool was = std::binary_search(touching.begin(), touching.end(), t);
    bool real = was;
    for (int p = 0; p < points && !real; ++p) real = m->getContactPoint(p).getDistance() <= kTouchDistance;
    if (!real) continue;
    current.push_back(t);
    if (!was) fresh.push_back(t);
  }
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  std::sort(fresh.begin(), fresh.end());
  fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
  std::swap(touching, current);
}

namespace {

// Sends one report to every component of `to`; stops if either object
// goes away meanwhile.
void Send(const Ref<Object>& to, const Ref<Object>& other, bool trigger) {
  for (std::size_t i = 0;; ++i) {
    Object* t = to.get();
    Object* o = other.get();
    if (!t || !o || i >= t->components().size()) return;
    if (PendingRemoval(*t) || PendingRemoval(*o)) return;
    Component& c = *t->components()[i];
    if (trigger) {
      RunStep(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(*o); });
    } else {
      RunStep(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(*o); });
    }
  }
}

bool Reportable(const Object* o) { return o && o->activeInHierarchy() && !PendingRemoval(*o); }

}  // namespace

void PhysicsWorld::Impl::Deliver() {
  if (fresh.empty()) return;
  // Refs first: a report may remove or switch off objects of later ones.
  reports.clear();
  for (const Touch& t : fresh) {
    reports.push_back({Ref<Object>(t.first->object), Ref<Object>(t.second->object), t.trigger});
  }
  for (const Report& r : reports) {
    if (!Reportable(r.a.get()) || !Reportable(r.b.get())) continue;
    Send(r.a, r.b, r.trigger);
    if (!Reportable(r.a.get()) || !Reportable(r.b.get())) continue;
    Send(r.b, r.a, r.trigger);
  }
}

// ------------------------------------------------------------ the world

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsSettings settings)
    : impl_(std::make_unique<Impl>(settings)), scene_(scene) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.Flush();
  w.SyncFromScene();
  if (dt > 0.0f) {
    // Exactly one step of the frame's length: no accumulator, no
    // interpolation.
    w.world.stepSimulation(dt, 0);
  }
  w.WriteBack();
  // Bodies may leave the world from a hook; walk a copy.
  w.hooked.clear();
  for (const BodySlot& b : w.bodies) {
    if (b.body->afterStep) w.hooked.emplace_back(b.body);
  }
  for (const auto& r : w.hooked) {
    RigidBody* b = r.get();
    if (b && b->handle_ && b->handle_->entry && b->afterStep) b->afterStep(*b);
  }
  w.CollectTouches();
  w.Deliver();
}

namespace {

// Every hit along the ray, in the order a broadphase visits them.
struct AllHits : btCollisionWorld::RayResultCallback {
  AllHits(const Ray& ray, float length, std::vector<RaycastHit>& out) : ray(ray), length(length), out(out) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
    // The default ray-versus-box test is approximate: on a ray thousands
    // of units long it reports boxes the ray passes by several hundredths
    // away. The GJK cast is exact enough for touch rays.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    const auto* e = static_cast<const Entry*>(r.m_collisionObject->getUserPointer());
    if (!e) return m_closestHitFraction;
    Object* o = e->object;
    if (e->childObjects.size() > 1 && r.m_localShapeInfo) {
      const int part = r.m_localShapeInfo->m_triangleIndex;
      if (part >= 0 && static_cast<std::size_t>(part) < e->childObjects.size()) o = e->childObjects[part];
    }
    const float d = r.m_hitFraction * length;
    out.push_back({o, ray.GetPoint(d), d});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going: every hit, not the closest
  }
  Ray ray;
  float length;
  std::vector<RaycastHit>& out;
};

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance) {
  Impl& w = *impl_;
  w.Flush();
  w.SyncFromScene();
  std::vector<RaycastHit> hits;
  const float length = std::min(maxDistance, kMaxRayLength);
  if (!(length > 0.0f)) return hits;
  // Ray-only colliders are placed only when a ray looks for them.
  w.SyncPlaced(w.rayOnly, w.rayWorld);
  w.Flush();
  AllHits cb(ray, length, hits);
  w.world.rayTest(ToBt(ray.origin), ToBt(ray.GetPoint(length)), cb);
  AllHits rayOnlyHits(ray, length, hits);
  w.rayWorld.rayTest(ToBt(ray.origin), ToBt(ray.GetPoint(length)), rayOnlyHits);
  return hits;
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

// ---------------------------------------------------- component entries

namespace {
template <class H>
H& EnsureHandle(std::unique_ptr<H>& handle, PhysicsWorld::Impl* world) {
  if (!handle) {
    handle = std::make_unique<H>();
    handle->world = world;
    handle->serial = world->nextSerial++;
  }
  return *handle;
}
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  if (handle_ && handle_->world) handle_->world->Forget(*this);
}

void Collider::OnEnable() {
  auto& h = EnsureHandle(handle_, scene().physics().impl_.get());
  h.world->ColliderChanged(*this, true);
}

void Collider::OnDisable() {
  if (handle_) handle_->world->ColliderChanged(*this, false);
}

void Collider::OnDestroy() {
  if (handle_) handle_->world->Forget(*this);
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (handle_ && handle_->world) handle_->world->Forget(*this);
}

Vec3 RigidBody::velocity() const {
  if (handle_ && handle_->entry) return FromBt(handle_->entry->rigid()->getLinearVelocity());
  return pendingVelocity_;
}

void RigidBody::SetVelocity(Vec3 v) {
  pendingVelocity_ = v;
  if (handle_ && handle_->entry && !isKinematic) {
    handle_->entry->rigid()->setLinearVelocity(ToBt(v));
    handle_->entry->rigid()->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (handle_ && handle_->entry) return FromBt(handle_->entry->rigid()->getAngularVelocity());
  return pendingAngular_;
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  pendingAngular_ = w;
  if (handle_ && handle_->entry && !isKinematic) {
    handle_->entry->rigid()->setAngularVelocity(ToBt(w));
    handle_->entry->rigid()->activate(true);
  }
}

void RigidBody::MovePosition(Vec3 position) {
  // The next sync sees the object moved and teleports the body with it.
  object().SetPosition(position);
}

bool RigidBody::inWorld() const { return handle_ && handle_->world->WouldBeInWorld(*this); }

void RigidBody::OnEnable() {
  auto& h = EnsureHandle(handle_, scene().physics().impl_.get());
  h.world->BodyChanged(*this, true);
}

void RigidBody::OnDisable() {
  if (handle_) handle_->world->BodyChanged(*this, false);
}

void RigidBody::OnDestroy() {
  if (handle_) handle_->world->Forget(*this);
}

}  // namespace platform
