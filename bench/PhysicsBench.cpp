// The cost of a crowd: 360 figures (capsules r 0.07, h 0.30, continuous
// collision on, upright) bursting from four spots in a walled 5.2 x 9.1
// box. BM_RawBulletStep steps plain Bullet; BM_WorldStep steps the same
// scene through the engine's physics layer, with transform write-back and
// contact reports. Every 120 steps both put the crowd back at its start,
// so each measures the same two seconds of a burst.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace {

using platform::Vec3;

constexpr float kRadius = 0.07f;
constexpr float kHeight = 0.30f;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kCycle = 120;

struct Start {
  Vec3 position;
  Vec3 velocity;
};

// Four bursts of n/4 figures each, in small grids, flying outwards.
std::vector<Start> CrowdStart(int n) {
  const Vec3 spots[4] = {{-1.3f, 0.0f, -2.6f}, {1.3f, 0.0f, -1.3f}, {-1.3f, 0.0f, 1.3f}, {1.3f, 0.0f, 2.6f}};
  std::vector<Start> out;
  for (int i = 0; i < n; ++i) {
    // Figures are dealt to the spots in turn, so k is the figure's place within its own burst: 0
    // to 89 for 360 figures.
    const Vec3 spot = spots[i % 4];
    const int k = i / 4;
    // Six columns, six rows, then a new layer every 36 figures. k = 45 is column 3, row 1, layer
    // 1: an offset of (0, 0.48, -0.32). The 0.16 spacing exceeds the 0.14 diameter and the 0.32
    // layers exceed the 0.30 height, so no two figures of a burst overlap at the start. The lowest
    // centres, at 0.16, leave the feet 0.01 above the floor.
    const Vec3 p = spot + Vec3(0.16f * static_cast<float>(k % 6 - 3), 0.16f + 0.32f * static_cast<float>(k / 36),
                               0.16f * static_cast<float>((k / 6) % 6 - 3));
    const float a = 2.399963f * static_cast<float>(i);  // golden angle: even spread
    out.push_back({p, {3.0f * std::cos(a), 1.5f, 3.0f * std::sin(a)}});
  }
  return out;
}

struct WallSpec {
  Vec3 center;
  Vec3 size;
};
// Full extents, read by both benchmarks so that their boxes match. The floor's top lies at y = 0.
const WallSpec kWalls[] = {
    {{0.0f, -0.5f, 0.0f}, {6.0f, 1.0f, 10.0f}},  // floor
    {{-2.6f, 1.0f, 0.0f}, {0.16f, 2.0f, 9.1f}},  {{2.6f, 1.0f, 0.0f}, {0.16f, 2.0f, 9.1f}},
    {{0.0f, 1.0f, -4.55f}, {5.2f, 2.0f, 0.16f}}, {{0.0f, 1.0f, 4.55f}, {5.2f, 2.0f, 0.16f}},
};

// Times one step per iteration; every kCycle steps the crowd goes back to
// its start (untimed), so every run measures the same two seconds.
template <class Reset, class Step>
void StepCycled(benchmark::State& state, Reset& reset, Step step) {
  reset();
  int done = 0;
  for (auto _ : state) {
    // Tests the count before raising it, so the 121st iteration is the first to reset. The count
    // then restarts at 1 for the step about to run; from 0, later cycles would last 121 steps.
    if (done++ == kCycle) {
      state.PauseTiming();
      reset();
      done = 1;
      state.ResumeTiming();
    }
    step();
  }
}

void BM_RawBulletStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  std::vector<std::unique_ptr<btBoxShape>> wallShapes;
  std::vector<std::unique_ptr<btCollisionObject>> walls;
  for (const WallSpec& w : kWalls) {
    // Bullet's box takes half extents.
    auto shape = std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) * 0.5f);
    auto co = std::make_unique<btCollisionObject>();
    co->setCollisionShape(shape.get());
    co->getWorldTransform().setOrigin(btVector3(w.center.x, w.center.y, w.center.z));
    co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Group 2, mask 1: walls meet figures but not each other. The figures join below as group 1
    // with mask 1 | 2, since Bullet needs both sides' masks to agree to a pair.
    world.addCollisionObject(co.get(), 2, 1);
    wallShapes.push_back(std::move(shape));
    walls.push_back(std::move(co));
  }
  // Bullet's capsule height is the distance between its two sphere centres: 0.30 - 0.14 = 0.16.
  btCapsuleShape capsule(kRadius, kHeight - 2.0f * kRadius);
  btVector3 inertia;
  capsule.calculateLocalInertia(1.0f, inertia);
  const auto start = CrowdStart(n);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < n; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsule, inertia);
    auto b = std::make_unique<btRigidBody>(info);
    // Leaves turning about the vertical axis alone, which keeps the capsules upright.
    b->setAngularFactor(btVector3(0.0f, 1.0f, 0.0f));
    // The sweep starts once a step moves a body more than 0.021. At the starting 3 m/s a step
    // covers 0.05 sideways, so the burst does pay for continuous collision.
    b->setCcdMotionThreshold(0.3f * kRadius);
    b->setCcdSweptSphereRadius(0.8f * kRadius);
    // A body that fell asleep would make the later steps of a cycle cheaper.
    b->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(b.get(), 1, 1 | 2);
    bodies.push_back(std::move(b));
  }
  auto reset = [&] {
    for (int i = 0; i < n; ++i) {
      btTransform t(btQuaternion::getIdentity(),
                    btVector3(start[i].position.x, start[i].position.y, start[i].position.z));
      bodies[i]->setWorldTransform(t);
      // Set along with the world transform, so that the interpolated pose does not stay where the
      // last cycle ended.
      bodies[i]->setInterpolationWorldTransform(t);
      bodies[i]->setLinearVelocity(btVector3(start[i].velocity.x, start[i].velocity.y, start[i].velocity.z));
      bodies[i]->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
  };
  // With 0 substeps Bullet takes one step of exactly kDt, rather than saving up time for fixed
  // substeps.
  StepCycled(state, reset, [&] { world.stepSimulation(kDt, 0); });
  // Bodies and walls are declared after the world and so are destroyed before it. They are taken
  // out first, or the world's destructor would reach freed objects.
  for (auto& b : bodies) world.removeRigidBody(b.get());
  for (auto& w : walls) world.removeCollisionObject(w.get());
}
BENCHMARK(BM_RawBulletStep)->Arg(360)->Unit(benchmark::kMicrosecond);

// A figure's reports, counted: the layer delivers every one of them.
struct Touches : platform::Component {
  int count = 0;
  void OnCollisionEnter(platform::Object&) override { ++count; }
};

void BM_WorldStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  platform::Services services;
  platform::Scene scene(services);
  platform::Object& level = scene.CreateObject("LevelCont");
  for (const WallSpec& w : kWalls) {
    platform::Object& o = scene.CreateObject("Fence", &level);
    o.localPosition = w.center;
    o.AddComponent<platform::BoxCollider>().size = w.size;
  }
  const auto start = CrowdStart(n);
  std::vector<platform::Object*> figures;
  for (int i = 0; i < n; ++i) {
    platform::Object& o = scene.CreateObject("Figure", &level);
    o.localPosition = start[i].position;
    auto& c = o.AddComponent<platform::CapsuleCollider>();
    c.radius = kRadius;
    // The whole height, caps included, unlike the sphere distance the raw capsule takes.
    c.height = kHeight;
    auto& b = o.AddComponent<platform::RigidBody>();
    b.freezeRotationX = b.freezeRotationZ = true;
    // The same factors of the radius as in the raw benchmark; with different ones the two would no
    // longer do like work.
    b.ccdMotionThreshold = 0.3f * kRadius;
    b.ccdSweptSphereRadius = 0.8f * kRadius;
    b.neverSleep = true;
    o.AddComponent<Touches>();
    figures.push_back(&o);
  }
  scene.FlushCreation();
  platform::PhysicsWorld& physics = scene.physics();
  auto reset = [&] {
    for (int i = 0; i < n; ++i) {
      auto& b = *figures[i]->GetComponent<platform::RigidBody>();
      // Turning about y is not frozen, so the yaw gathered in the last cycle has to be undone as
      // well.
      figures[i]->localRotation = platform::Quat(1.0f, 0.0f, 0.0f, 0.0f);
      b.MovePosition(start[i].position);
      b.SetVelocity(start[i].velocity);
      b.SetAngularVelocity(Vec3(0.0f));
    }
  };
  // Steps the physics layer directly instead of running a scene frame, so the rest of the frame
  // loop stays out of the time.
  StepCycled(state, reset, [&] { physics.Step(kDt); });
  // The counts are not cleared by the reset, so this is the total over all cycles of the run and
  // grows with the number of iterations; it is not a figure per step.
  long reports = 0;
  for (auto* f : figures) reports += f->GetComponent<Touches>()->count;
  state.counters["reports"] = static_cast<double>(reports);
}
BENCHMARK(BM_WorldStep)->Arg(360)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
