// The physics world over Bullet.
//
// Sections: conversions and filter groups; world entries (one Bullet
// collision object each); the handles components hold; membership (which
// collider lives in which entry); building entries; syncing with the scene;
// the step and its reports; ray queries; the component entry points.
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
#include <cmath>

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

// One collision object in Bullet: a body with its solid colliders, or one
// static collider, or one trigger.
struct Entry {
  enum class Kind : std::uint8_t { Static, Trigger, Body };
  Kind kind = Kind::Static;
  std::uint64_t serial = 0;  // of the component that owns the entry
  Object* object = nullptr;  // reports go here
  RigidBody* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;  // compound parts
  std::vector<Object*> childObjects;                           // compound part index -> its collider's object
  std::unique_ptr<btCollisionObject> co;
  // A single-shape body sits at its collider's centre; this is that
  // centre in the object's rotated frame, scale applied.
  Vec3 centerOffset{0.0f};
  // Static and trigger: the object's world matrix when last placed.
  Mat4 placed{1.0f};
  // Free body: the local placement written back after the last step, to
  // notice game code moving the object itself.
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(co.get()); }
};

// Exposes the predictive contacts continuous collision adds each step, so
// the reports can leave them out: they sit at distance 0 or less between
// bodies that only might meet.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const { return m_predictiveManifolds; }
};

struct Touch {
  std::uint64_t a = 0, b = 0;  // entry serials, a < b
  bool trigger = false;
  Object* objectA = nullptr;
  Object* objectB = nullptr;
  friend bool operator<(const Touch& l, const Touch& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; }
  friend bool operator==(const Touch& l, const Touch& r) { return l.a == r.a && l.b == r.b; }
};

}  // namespace physics_detail

using physics_detail::Entry;
using physics_detail::Touch;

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
      : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(ToBt(settings.gravity));
    // The solver visits constraints in a fixed order: same inputs, same bits.
    world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  }
  ~Impl() {
    for (Entry* e : statics) world.removeCollisionObject(e->co.get());
    for (Entry* e : bodies) world.removeRigidBody(e->rigid());
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::DynamicsWorld world;

  std::uint64_t nextSerial = 1;
  std::vector<Collider*> dirtyColliders;
  std::vector<RigidBody*> dirtyBodies;
  std::vector<Entry*> statics;  // static and trigger entries, in build order
  std::vector<Entry*> bodies;   // body entries, in build order

  // Reports: pairs touching after the last step, sorted.
  std::vector<Touch> touching;
  std::vector<Touch> current;
  std::vector<Touch> fresh;
  std::vector<Ref<Object>> hooked;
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
  void BuildOwn(Collider& c);
  void BuildBody(RigidBody& b);

  // ---- step ----
  void SyncFromScene();
  void WriteBack();
  void CollectTouches();
  void Deliver();
};

namespace {

// The collider's shape at a world scale, or nullptr for a plain Collider.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, Vec3 scale) {
  const Vec3 s = glm::abs(scale);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vec3 half = glm::max(glm::abs(box->size) * s * 0.5f, Vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // The margin rounds the corners; keep it well inside thin boxes.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
  }
  if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float r = std::max(cap->radius * std::max(s.x, s.z), 1e-4f);
    const float h = std::max(cap->height * s.y, 2.0f * r);
    // Bullet takes the height between the cap centres.
    return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
  }
  if (const auto* sph = dynamic_cast<const SphereCollider*>(&c)) {
    return std::make_unique<btSphereShape>(std::max(sph->radius * std::max({s.x, s.y, s.z}), 1e-4f));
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
    std::erase(bodies, e.get());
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
    RigidBody* b = c->isTrigger ? nullptr : BodyOf(*c);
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

void PhysicsWorld::Impl::BuildOwn(Collider& c) {
  Object& o = c.object();
  const Vec3 scale = o.lossyScale();
  auto shape = MakeShape(c, scale);
  if (!shape) return;
  auto e = std::make_unique<Entry>();
  e->kind = c.isTrigger ? Entry::Kind::Trigger : Entry::Kind::Static;
  e->serial = c.handle_->serial;
  e->object = &o;
  e->shape = std::move(shape);
  e->placed = o.worldMatrix();
  e->co = std::make_unique<btCollisionObject>();
  e->co->setCollisionShape(e->shape.get());
  e->co->setFriction(c.friction);
  e->co->setRestitution(c.restitution);
  const Quat rot = o.rotation();
  e->co->setWorldTransform(Placement(o.position() + rot * (c.center * scale), rot));
  int flags = e->co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e->co->setCollisionFlags(flags);
  e->co->setUserPointer(e.get());
  if (c.isTrigger) {
    world.addCollisionObject(e->co.get(), kTriggerGroup, kTriggerMask);
  } else {
    world.addCollisionObject(e->co.get(), kStaticGroup, kStaticMask);
  }
  statics.push_back(e.get());
  c.handle_->entry = std::move(e);
}

void PhysicsWorld::Impl::BuildBody(RigidBody& b) {
  auto& h = *b.handle_;
  Object& o = b.object();
  scratch.clear();
  o.GetComponentsInChildren<Collider>(scratch, true);
  std::vector<Collider*> parts;
  for (Collider* c : scratch) {
    if (c->handle_ && c->handle_->live && !c->isTrigger && BodyOf(*c) == &b) parts.push_back(c);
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
    e->shape = MakeShape(*parts[0], scale);
    e->centerOffset = parts[0]->center * scale;
    e->childObjects.push_back(&o);
  } else {
    // Several colliders, or colliders on child objects: one compound shape
    // in the body object's frame.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    const Quat inv = glm::inverse(rotation);
    for (Collider* c : parts) {
      Object& co = c->object();
      const Vec3 scale = co.lossyScale();
      auto part = MakeShape(*c, scale);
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
  body->setUserPointer(e.get());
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
  e->writtenPosition = o.localPosition;
  e->writtenRotation = o.localRotation;
  e->co = std::move(body);
  if (held) {
    world.addRigidBody(e->rigid(), kHeldGroup, kHeldMask);
  } else {
    world.addRigidBody(e->rigid(), kFreeGroup, kFreeMask);
  }
  for (Collider* c : parts) c->handle_->body = &b;
  h.colliders = std::move(parts);
  bodies.push_back(e.get());
  h.entry = std::move(e);
}

// ------------------------------------------------------ scene sync, step

// Statics, triggers and held bodies take their placement from the scene;
// a free body whose object game code moved is teleported there.
void PhysicsWorld::Impl::SyncFromScene() {
  for (Entry* e : statics) {
    Object& o = *e->object;
    const Mat4 m = o.worldMatrix();
    if (m == e->placed) continue;
    e->placed = m;
    Collider* c = nullptr;
    for (const auto& comp : o.components()) {
      auto* cc = dynamic_cast<Collider*>(comp.get());
      if (cc && cc->handle_ && cc->handle_->entry.get() == e) c = cc;
    }
    const Vec3 scale = o.lossyScale();
    const Quat rot = o.rotation();
    const btTransform t = Placement(o.position() + rot * (c->center * scale), rot);
    // A new scale needs a new shape; a move only a new placement.
    auto shape = MakeShape(*c, scale);
    btVector3 oldMin, oldMax, newMin, newMax;
    e->shape->getAabb(btTransform::getIdentity(), oldMin, oldMax);
    shape->getAabb(btTransform::getIdentity(), newMin, newMax);
    if (oldMin != newMin || oldMax != newMax) {
      MarkCollider(*c);
      continue;
    }
    e->co->setWorldTransform(t);
    world.updateSingleAabb(e->co.get());
  }
  Flush();
  for (Entry* e : bodies) {
    Object& o = *e->object;
    btRigidBody* rb = e->rigid();
    if (rb->isKinematicObject()) {
      const Quat rot = o.rotation();
      // Only the current placement: Bullet keeps the previous one and
      // derives the velocity from the two.
      rb->setWorldTransform(Placement(o.position() + rot * e->centerOffset, rot));
      world.updateSingleAabb(rb);
    } else if (o.localPosition != e->writtenPosition || o.localRotation != e->writtenRotation) {
      const Quat rot = o.rotation();
      const btTransform t = Placement(o.position() + rot * e->centerOffset, rot);
      rb->setWorldTransform(t);
      rb->setInterpolationWorldTransform(t);
      rb->activate(true);
      world.updateSingleAabb(rb);
      e->writtenPosition = o.localPosition;
      e->writtenRotation = o.localRotation;
    }
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (Entry* e : bodies) {
    btRigidBody* rb = e->rigid();
    if (rb->isStaticOrKinematicObject() || !rb->isActive()) continue;
    const btTransform& t = rb->getWorldTransform();
    const Quat rot = FromBt(t.getRotation());
    Object& o = *e->object;
    o.SetRotation(rot);
    o.SetPosition(FromBt(t.getOrigin()) - rot * e->centerOffset);
    e->writtenPosition = o.localPosition;
    e->writtenRotation = o.localRotation;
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
    const auto* ea = static_cast<const Entry*>(m->getBody0()->getUserPointer());
    const auto* eb = static_cast<const Entry*>(m->getBody1()->getUserPointer());
    if (!ea || !eb) continue;
    if (ea->serial > eb->serial) std::swap(ea, eb);
    Touch t{ea->serial, eb->serial, ea->kind == Entry::Kind::Trigger || eb->kind == Entry::Kind::Trigger, ea->object,
            eb->object};
    // The body hears of a trigger before the trigger does.
    if (ea->kind == Entry::Kind::Trigger) std::swap(t.objectA, t.objectB);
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
  struct Report {
    Ref<Object> a, b;
    bool trigger;
  };
  std::vector<Report> reports;
  reports.reserve(fresh.size());
  for (const Touch& t : fresh) {
    reports.push_back({Ref<Object>(t.objectA), Ref<Object>(t.objectB), t.trigger});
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
  for (Entry* e : w.bodies) {
    if (e->body->afterStep) w.hooked.emplace_back(e->object);
  }
  for (const auto& r : w.hooked) {
    Object* o = r.get();
    if (!o) continue;
    auto* b = o->GetComponent<RigidBody>();
    if (b && b->handle_ && b->handle_->entry && b->afterStep) b->afterStep(*b);
  }
  w.CollectTouches();
  w.Deliver();
}

namespace {

// Every hit along the ray, in the order the broadphase visits them.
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
  AllHits cb(ray, length, hits);
  w.world.rayTest(ToBt(ray.origin), ToBt(ray.GetPoint(length)), cb);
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
