// The peer of the game frame: plain Bullet playing the same burst with our
// settings and nothing else. The walls and the floor standing when the
// bombs went off, each figure entering at the frame, place and spawn kick
// it had in the game (capsule, mass, friction, restitution, upright,
// continuous collision, never asleep), the same velocity clamps after every
// step; no triggers, no pads, no reports, no scene. BM_CrowdPeerStep/N times
// the same frames of the burst of N figures as BM_GameFrame/N.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BurstRound.h"
#include "FrameLoop.h"
#include "figures/CrowdPhysics.h"

namespace {

namespace tuning = fenceline;

btVector3 Bt(platform::Vec3 v) { return {v.x, v.y, v.z}; }

// One Bullet world holding a recorded burst, stepped frame by frame.
class PeerWorld {
 public:
  explicit PeerWorld(const bench::BurstRecord& record)
      : record_(record),
        dispatcher_(&config_),
        world_(&dispatcher_, &broadphase_, &solver_, &config_),
        capsule_(tuning::kFigureRadius, tuning::kFigureHeight - 2.0f * tuning::kFigureRadius) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    for (const auto& b : record.boxes) {
      const btVector3 half = Bt(b.size) * 0.5f;
      auto shape = std::make_unique<btBoxShape>(half);
      shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x(), half.y(), half.z()})));
      auto co = std::make_unique<btCollisionObject>();
      co->setCollisionShape(shape.get());
      co->setWorldTransform(
          btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w), Bt(b.centre)));
      co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
      co->setFriction(b.friction);
      co->setRestitution(b.restitution);
      world_.addCollisionObject(co.get(), 2, 1);
      shapes_.push_back(std::move(shape));
      statics_.push_back(std::move(co));
    }
    capsule_.calculateLocalInertia(1.0f, inertia_);
  }
  ~PeerWorld() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& s : statics_) world_.removeCollisionObject(s.get());
  }

  // One frame: the figures whose first step it is come in, one step, then
  // the clamps the game applies after every step.
  void Frame() {
    ++frame_;
    const auto& figures = record_.figures;
    while (next_ < figures.size() && figures[next_].frame <= frame_) Add(figures[next_++]);
    world_.stepSimulation(1.0f / 60.0f, 0);
    for (auto& b : bodies_) Clamp(*b);
  }
  int frame() const { return frame_; }

 private:
  void Add(const bench::BurstRecord::Figure& f) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsule_, inertia_);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(f.position));
    info.m_friction = tuning::kFigureFriction;
    info.m_restitution = tuning::kFigureRestitution;
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    auto b = std::make_unique<btRigidBody>(info);
    b->setAngularFactor(btVector3(0.0f, 1.0f, 0.0f));
    b->setCcdMotionThreshold(tuning::kCcdMotionFactor * tuning::kFigureRadius);
    b->setCcdSweptSphereRadius(tuning::kCcdSweptFactor * tuning::kFigureRadius);
    b->setActivationState(DISABLE_DEACTIVATION);
    b->setLinearVelocity(Bt(f.velocity));
    world_.addRigidBody(b.get(), 1, 1 | 2);
    bodies_.push_back(std::move(b));
  }

  static void Clamp(btRigidBody& b) {
    btVector3 v = b.getLinearVelocity();
    const btScalar flat = std::sqrt(v.x() * v.x() + v.z() * v.z());
    bool changed = false;
    if (flat > tuning::kMaxHorizontalSpeed) {
      v.setX(v.x() * tuning::kMaxHorizontalSpeed / flat);
      v.setZ(v.z() * tuning::kMaxHorizontalSpeed / flat);
      changed = true;
    }
    if (v.y() > tuning::kMaxUpSpeed) {
      v.setY(tuning::kMaxUpSpeed);
      changed = true;
    } else if (v.y() < -tuning::kMaxFallSpeed) {
      v.setY(-tuning::kMaxFallSpeed);
      changed = true;
    }
    if (changed) b.setLinearVelocity(v);
  }

  const bench::BurstRecord& record_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btCapsuleShape capsule_;
  btVector3 inertia_{0.0f, 0.0f, 0.0f};
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::size_t next_ = 0;
  int frame_ = 0;
};

void BM_CrowdPeerStep(benchmark::State& state) {
  const bench::BurstRecord record = bench::RecordBurst(static_cast<int>(state.range(0)));
  TimeFrames<PeerWorld>(
      state, bench::kCrowdFrames,
      [&record](std::unique_ptr<PeerWorld>& world) {
        world.reset();
        world = std::make_unique<PeerWorld>(record);
        while (world->frame() + 1 < record.firstTimedFrame) world->Frame();
      },
      [](PeerWorld& world) { world.Frame(); });
}

BENCHMARK(BM_CrowdPeerStep)->Arg(240)->Arg(360)->Unit(benchmark::kMicrosecond);

}  // namespace
