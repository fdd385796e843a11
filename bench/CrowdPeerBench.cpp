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
#include <chrono>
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

// The peer's round: a fresh world, stepped untimed to the first timed frame.
void NextPeer(std::unique_ptr<PeerWorld>& world, const bench::BurstRecord& record) {
  world.reset();
  world = std::make_unique<PeerWorld>(record);
  while (world->frame() + 1 < record.firstTimedFrame) world->Frame();
}

void BM_CrowdPeerStep(benchmark::State& state) {
  const bench::BurstRecord record = bench::RecordBurst(static_cast<int>(state.range(0)));
  TimeFrames<PeerWorld>(
      state, bench::kCrowdFrames, [&record](std::unique_ptr<PeerWorld>& world) { NextPeer(world, record); },
      [](PeerWorld& world) { world.Frame(); });
}
BENCHMARK(BM_CrowdPeerStep)->Arg(240)->Arg(360)->Unit(benchmark::kMicrosecond);

// The two side by side, frame for frame: each iteration runs one frame of
// the game and the same frame of the peer, in turns which goes first, so
// both meet the same load of a shared machine. Reports both means and
// their ratio; the time is the pair's.
void BM_GameFrameOverPeer(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int figures = static_cast<int>(state.range(0));
  const bench::BurstRecord record = bench::RecordBurst(figures);
  std::unique_ptr<bench::BurstRound> round;
  std::unique_ptr<PeerWorld> peer;
  bench::NextCrowd(round, figures);
  NextPeer(peer, record);
  double game = 0.0, plain = 0.0;
  int run = 0;
  for (auto _ : state) {
    auto timed = [](auto&& frame) {
      const auto t0 = Clock::now();
      frame();
      return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    double g = 0.0, p = 0.0;
    if (run % 2 == 0) {
      g = timed([&] { round->scene().RunFrame(); });
      p = timed([&] { peer->Frame(); });
    } else {
      p = timed([&] { peer->Frame(); });
      g = timed([&] { round->scene().RunFrame(); });
    }
    game += g;
    plain += p;
    state.SetIterationTime(g + p);
    if (++run % bench::kCrowdFrames == 0) {
      bench::NextCrowd(round, figures);
      NextPeer(peer, record);
    }
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["game_us"] = game / n * 1e6;
  state.counters["peer_us"] = plain / n * 1e6;
  state.counters["ratio"] = plain > 0.0 ? game / plain : 0.0;
}
BENCHMARK(BM_GameFrameOverPeer)->Arg(360)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
