#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace platform {
namespace {

// Counts the reports an object's components hear, by the other object's name.
struct Recorder : Component {
  std::map<std::string, int> collisions;
  std::map<std::string, int> triggers;
  void OnCollisionEnter(Object& other) override { ++collisions[other.name]; }
  void OnTriggerEnter(Object& other) override { ++triggers[other.name]; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Services services;
  Scene scene{services};

  Object& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false, Object* parent = nullptr) {
    Object& o = scene.CreateObject(name, parent);
    o.SetPosition(position);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    o.AddComponent<Recorder>();
    return o;
  }
  Object& Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}); }
  Object& Ball(const std::string& name, Vec3 position, float radius = 0.25f) {
    Object& o = scene.CreateObject(name);
    o.SetPosition(position);
    o.AddComponent<SphereCollider>().radius = radius;
    o.AddComponent<RigidBody>();
    o.AddComponent<Recorder>();
    return o;
  }
  static Recorder& Rec(Object& o) { return *o.GetComponent<Recorder>(); }
  std::vector<Object*> RayObjects(const Ray& ray, float maxDistance) {
    std::vector<Object*> out;
    for (const auto& h : scene.physics().RaycastAll(ray, maxDistance)) out.push_back(h.object);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(PhysicsTest, ContactStartIsReportedOncePerTouchingPairAndAgainAfterSeparating) {
  Object& floor = Floor();
  // Two crates dropped in a stack: each pair touches once and stays put.
  auto crate = [&](const char* name, float y) -> Object& {
    Object& o = Box(name, {0.0f, y, 0.0f}, {1.0f, 1.0f, 1.0f});
    o.AddComponent<RigidBody>();
    return o;
  };
  Object& a = crate("A", 0.6f);
  Object& b = crate("B", 1.8f);
  scene.RunFor(3.0);
  EXPECT_EQ(Rec(a).collisions, (std::map<std::string, int>{{"Floor", 1}, {"B", 1}}));
  EXPECT_EQ(Rec(b).collisions, (std::map<std::string, int>{{"A", 1}}));
  EXPECT_EQ(Rec(floor).collisions, (std::map<std::string, int>{{"A", 1}}));
  EXPECT_NEAR(b.position().y, 1.5f, 0.02f);

  // The top crate lifted clear and dropped beside: new touches with the
  // floor, none with the crate it left.
  b.GetComponent<RigidBody>()->MovePosition({3.0f, 1.0f, 0.0f});
  scene.RunFor(2.0);
  EXPECT_EQ(Rec(b).collisions, (std::map<std::string, int>{{"A", 1}, {"Floor", 1}}));
  EXPECT_EQ(Rec(floor).collisions, (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
  EXPECT_EQ(Rec(a).collisions["B"], 1);
  // Back on top: the pair re-armed when it separated.
  b.GetComponent<RigidBody>()->MovePosition({0.0f, 1.6f, 0.0f});
  scene.RunFor(2.0);
  EXPECT_EQ(Rec(a).collisions["B"], 2);
}

TEST_F(PhysicsTest, TriggersDoNotBlockAndReportOncePerEntry) {
  Floor();
  Object& zone = Box("Zone", {0.0f, 1.0f, 0.0f}, {2.0f, 0.5f, 2.0f}, true);
  Object& ball = Ball("Ball", {0.0f, 3.0f, 0.0f});
  scene.RunFor(2.0);
  EXPECT_NEAR(ball.position().y, 0.25f, 0.02f);  // fell through the zone to the floor
  EXPECT_EQ(Rec(ball).triggers, (std::map<std::string, int>{{"Zone", 1}}));
  EXPECT_EQ(Rec(zone).triggers, (std::map<std::string, int>{{"Ball", 1}}));
  EXPECT_TRUE(Rec(zone).collisions.empty());
  EXPECT_EQ(Rec(ball).collisions, (std::map<std::string, int>{{"Floor", 1}}));

  // A trigger sitting over a resting body reports it once, not every frame.
  zone.SetPosition({0.0f, 0.25f, 0.0f});
  scene.RunFor(1.0);
  EXPECT_EQ(Rec(zone).triggers["Ball"], 2);
  EXPECT_EQ(Rec(ball).triggers["Zone"], 2);
}

// Every way of taking a floor out of the world: it neither blocks, nor
// reports, nor is hit; put back, it does all three again.
TEST_F(PhysicsTest, ACollidingOutOfTheWorldNeitherBlocksNorReportsNorIsHit) {
  struct Case {
    const char* name;
    void (*off)(Object& holder, Object& floor);
    void (*on)(Object& holder, Object& floor);
  };
  const Case cases[] = {
      {"collider disabled", [](Object&, Object& f) { f.GetComponent<BoxCollider>()->SetEnabled(false); },
       [](Object&, Object& f) { f.GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"object inactive", [](Object&, Object& f) { f.SetActive(false); },
       [](Object&, Object& f) { f.SetActive(true); }},
      {"parent inactive", [](Object& h, Object&) { h.SetActive(false); },
       [](Object& h, Object&) { h.SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Services s;
    Scene sc{s};
    Object& holder = sc.CreateObject("Holder");
    Object& floor = sc.CreateObject("Floor", &holder);
    floor.localPosition = {0.0f, -0.5f, 0.0f};
    floor.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
    auto& floorRec = floor.AddComponent<Recorder>();
    Object& ball = sc.CreateObject("Ball");
    ball.localPosition = {0.0f, 1.0f, 0.0f};
    ball.AddComponent<SphereCollider>().radius = 0.25f;
    ball.AddComponent<RigidBody>();
    auto& ballRec = ball.AddComponent<Recorder>();
    sc.FlushCreation();
    const Ray down{{3.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    ASSERT_EQ(sc.physics().RaycastAll(down, 100.0f).size(), 1u);

    c.off(holder, floor);
    EXPECT_TRUE(sc.physics().RaycastAll(down, 100.0f).empty());
    sc.RunFor(1.0);
    EXPECT_LT(ball.position().y, -0.5f);  // fell through
    EXPECT_TRUE(ballRec.collisions.empty());
    EXPECT_TRUE(floorRec.collisions.empty());

    c.on(holder, floor);
    EXPECT_EQ(sc.physics().RaycastAll(down, 100.0f).size(), 1u);
    ball.GetComponent<RigidBody>()->SetVelocity(Vec3(0.0f));
    ball.GetComponent<RigidBody>()->MovePosition({0.0f, 1.0f, 0.0f});
    sc.RunFor(1.0);
    EXPECT_NEAR(ball.position().y, 0.25f, 0.02f);
    EXPECT_EQ(ballRec.collisions["Floor"], 1);
  }
}

TEST_F(PhysicsTest, OneRayReturnsEveryTriggerAndSolidAlongItsPath) {
  Object& t1 = Box("T1", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
  Object& t2 = Box("T2", {3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
  Object& t3 = Box("T3", {6.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
  Object& wall = Box("Wall", {9.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  Box("Aside", {3.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  scene.FlushCreation();
  const Ray ray{{-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
  const auto hits = scene.physics().RaycastAll(ray, 100.0f);
  ASSERT_EQ(hits.size(), 4u);
  for (const auto& h : hits) {
    // Each hit is on the near face of its box, at its distance along the ray.
    EXPECT_NEAR(h.point.x, h.object->position().x - 0.5f, 1e-3f) << h.object->name;
    EXPECT_NEAR(h.distance, h.point.x + 5.0f, 1e-3f) << h.object->name;
  }
  std::vector<Object*> all{&t1, &t2, &t3, &wall};
  std::sort(all.begin(), all.end());
  EXPECT_EQ(RayObjects(ray, 100.0f), all);
  // maxDistance ends the ray: up to the near face of T2 only.
  std::vector<Object*> near{&t1, &t2};
  std::sort(near.begin(), near.end());
  EXPECT_EQ(RayObjects(ray, 7.6f), near);
}

// Touch targets: rays find them where they stand now, bodies pass through
// them without a report, and they never join a body's shape.
TEST_F(PhysicsTest, RayOnlyCollidersAreFoundByRaysAndMetByNothingElse) {
  Floor();
  Object& zone = Box("Zone", {0.0f, 1.0f, 0.0f}, {2.0f, 0.5f, 2.0f}, true);
  Object& slab = Box("Slab", {0.0f, 2.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
  zone.GetComponent<BoxCollider>()->rayOnly = true;
  slab.GetComponent<BoxCollider>()->rayOnly = true;
  Object& ball = Ball("Ball", {0.0f, 3.0f, 0.0f});
  // A body carrying a ray-only box on a child: the box is no part of it.
  Object& carrier = Ball("Carrier", {3.0f, 1.0f, 0.0f});
  Object& handle = Box("Handle", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, false, &carrier);
  handle.GetComponent<BoxCollider>()->rayOnly = true;
  scene.RunFor(2.0);

  EXPECT_NEAR(ball.position().y, 0.25f, 0.02f);  // through slab and zone to the floor
  EXPECT_TRUE(Rec(ball).triggers.empty());
  EXPECT_EQ(Rec(ball).collisions, (std::map<std::string, int>{{"Floor", 1}}));
  EXPECT_TRUE(Rec(zone).triggers.empty());
  EXPECT_TRUE(Rec(slab).collisions.empty());
  EXPECT_NEAR(carrier.position().y, 0.25f, 0.02f);  // rests on its sphere, not on the box

  const Ray down{{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
  const auto hits = scene.physics().RaycastAll(down, 100.0f);
  std::map<std::string, float> at;
  for (const auto& h : hits) at[h.object->name] = h.distance;
  ASSERT_EQ(at.size(), 4u);
  EXPECT_NEAR(at["Slab"], 2.9f, 1e-3f);
  EXPECT_NEAR(at["Zone"], 3.75f, 1e-3f);
  EXPECT_NEAR(at["Ball"], 4.5f, 0.03f);
  EXPECT_NEAR(at["Floor"], 5.0f, 1e-3f);
  // The world's hits come first, then the ray-only ones.
  EXPECT_EQ(std::min(hits[2].object->name, hits[3].object->name), "Slab");
  EXPECT_EQ(std::max(hits[2].object->name, hits[3].object->name), "Zone");

  // Moved or switched off between steps, the ray sees it as it is now.
  slab.SetPosition({0.0f, 4.0f, 0.0f});
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  at.clear();
  for (const auto& h : scene.physics().RaycastAll(down, 100.0f)) at[h.object->name] = h.distance;
  EXPECT_EQ(at.size(), 3u);
  EXPECT_NEAR(at["Slab"], 0.9f, 1e-3f);
  EXPECT_EQ(at.count("Zone"), 0u);
}

// Speed limits hold a free body after every step: along the ground as a
// whole (the direction kept), rising and falling each on its own.
TEST_F(PhysicsTest, SpeedLimitsHoldAFreeBodyAfterEveryStep) {
  Object& ball = Ball("Ball", {0.0f, 50.0f, 0.0f});
  auto& rb = *ball.GetComponent<RigidBody>();
  rb.maxGroundSpeed = 2.0f;
  rb.maxRiseSpeed = 1.0f;
  rb.maxFallSpeed = 3.0f;
  scene.FlushCreation();
  rb.SetVelocity({6.0f, 5.0f, 8.0f});
  scene.RunFrame();
  EXPECT_NEAR(rb.velocity().x, 1.2f, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 1.6f, 1e-4f);
  EXPECT_FLOAT_EQ(rb.velocity().y, 1.0f);
  scene.RunFor(2.0);  // falling: held at the falling limit
  EXPECT_FLOAT_EQ(rb.velocity().y, -3.0f);
  EXPECT_NEAR(glm::length(Vec2(rb.velocity().x, rb.velocity().z)), 2.0f, 1e-4f);
  // Without limits nothing is held back.
  rb.maxFallSpeed = RigidBody::kNoLimit;
  scene.RunFor(0.5);
  EXPECT_LT(rb.velocity().y, -6.0f);
}

// Touch rays are long (10000 units) and slant down from a camera high
// above. Aimed all round a box, a ray that passes it by must miss it, and
// one that crosses it must hit it on its surface.
TEST_F(PhysicsTest, ALongSlantingRayHitsABoxOnlyWhereItCrossesIt) {
  Camera* camera = nullptr;
  scene.Build([&](Scene& s) {
    Object& eye = s.CreateObject("Eye");
    eye.localPosition = {0.0f, 11.2f, 0.0f};
    eye.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    camera = &eye.AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    // Under a parent turned a quarter about y, as a side wall's touch zone
    // is: x from -1.7 to -0.9, z from -1.65 to -1.15, y from 0.35 to 0.85.
    Object& turned = s.CreateObject("Turned");
    turned.localPosition = {-1.3f, 0.6f, -1.4f};
    turned.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Object& zone = s.CreateObject("Zone", &turned);
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {0.5f, 0.5f, 0.8f};
    box.isTrigger = true;
  });
  scene.RunFrame();
  int wrong = 0;
  for (float x = -1.6f; x < -1.0f; x += 0.01f) {
    // Aimed at y = 0.6 beside the box's high-z face (dz > 0) or inside it.
    // The ray runs away from the eye's axis as it goes down, so an aim
    // 0.04 beside still passes 0.015 clear of the face's lowest edge.
    for (float dz = -0.2f; dz < 0.2f; dz += 0.005f) {
      if (std::fabs(dz) < 0.04f) continue;
      const Vec3 screen = camera->WorldToScreenPoint({x, 0.6f, -1.15f + dz});
      const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
      const auto hits = scene.physics().RaycastAll(ray, 10000.0f);
      const bool crosses = dz < 0.0f;
      bool right = hits.size() == (crosses ? 1u : 0u);
      if (right && crosses) {
        const Vec3 p = hits[0].point;  // where it enters: the top, or the high-z face
        const bool onTop = std::fabs(p.y - 0.85f) < 0.03f && p.z <= -1.15f + 0.03f;
        const bool onFace = std::fabs(p.z + 1.15f) < 0.03f && p.y >= 0.32f && p.y <= 0.88f;
        right = onTop || onFace;
      }
      if (!right && ++wrong <= 3) {
        ADD_FAILURE() << "aimed at " << x << "," << -1.15f + dz << ": " << hits.size() << " hits"
                      << (hits.empty() ? "" : ", the first at y " + std::to_string(hits[0].point.y));
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PhysicsTest, AHeldBodyMovedByATweenPushesFreeBodies) {
  Floor();
  Object& pusher = Box("Pusher", {-2.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 2.0f});
  auto& held = pusher.AddComponent<RigidBody>();
  held.isKinematic = true;
  Object& ball = Ball("Ball", {0.0f, 0.25f, 0.0f});
  scene.RunFor(0.5);
  TweenOptions move;
  move.x = 2.0f;
  move.time = 1.0f;
  scene.tweens().MoveTo(pusher, move);
  scene.RunFor(0.5);
  EXPECT_GT(held.velocity().x, 1.0f);  // Bullet sees the held body move
  scene.RunFor(0.6);
  EXPECT_FLOAT_EQ(pusher.position().x, 2.0f);
  EXPECT_GT(ball.position().x, 2.2f);  // pushed ahead of the front face
  EXPECT_EQ(Rec(ball).collisions["Pusher"], 1);
}

// Continuous collision sweeps a sphere from a fast body's centre along its
// step and, where the sphere would hit, adds a predictive contact that holds
// the body back. A sphere wider than the capsule stops the capsules apart,
// and from then on every sweep starts already touching: Bullet puts those
// predictive points at distance 0 though the shapes never meet. Driven fast
// (continuous collision on), nothing may be reported while a gap is left;
// driven slowly (off), the real touch must be.
TEST_F(PhysicsTest, PredictiveContactsAreNotReportedAsTouches) {
  constexpr float r = 0.07f;
  constexpr float swept = 1.4f * r;
  constexpr float far = 0.6f;  // the second capsule's centre, or the post's near face
  struct Case {
    const char* name;
    bool post;
  };
  const Case cases[] = {{"two capsules head on", false}, {"a capsule at a thin post", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float speed = 3.0f;  // 0.05 a step, above the continuous threshold
    Services s;
    Scene sc{s};
    auto capsule = [&](const char* name, float x, float dir) -> Object& {
      Object& o = sc.CreateObject(name);
      o.SetPosition({x, 0.15f, 0.0f});
      auto& col = o.AddComponent<CapsuleCollider>();
      col.radius = r;
      col.height = 0.30f;
      auto& rb = o.AddComponent<RigidBody>();
      rb.useGravity = false;
      rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true;
      rb.ccdMotionThreshold = 0.3f * r;
      rb.ccdSweptSphereRadius = swept;
      rb.neverSleep = true;
      rb.afterStep = [&speed, dir](RigidBody& body) { body.SetVelocity({dir * speed, 0.0f, 0.0f}); };
      rb.SetVelocity({dir * speed, 0.0f, 0.0f});
      o.AddComponent<Recorder>();
      return o;
    };
    Object& a = capsule("A", 0.0f, 1.0f);
    Object* b = nullptr;
    if (c.post) {
      Object& post = sc.CreateObject("B");
      post.SetPosition({far + 0.05f, 0.15f, 0.0f});
      post.AddComponent<BoxCollider>().size = {0.1f, 1.0f, 1.0f};
      post.AddComponent<Recorder>();
      b = &post;
    } else {
      b = &capsule("B", far, -1.0f);
    }
    // The exact gap between the shapes, from the placements.
    auto gap = [&] {
      const float dx = b->position().x - a.position().x;
      return c.post ? dx - 0.05f - r : dx - 2.0f * r;
    };
    sc.FlushCreation();
    float least = gap();
    for (int frame = 0; frame < 60; ++frame) {
      const float before = gap();
      sc.RunFrame();
      least = std::min({least, before, gap()});
      if (Rec(a).collisions["B"] > 0) {
        ADD_FAILURE() << "touch reported in frame " << frame << " with the shapes " << before << " then " << gap()
                      << " apart";
        break;
      }
    }
    EXPECT_GT(least, 0.02f);
    EXPECT_LT(least, 0.04f) << "the shapes must come near enough for their bounds to overlap";
    // Slow, without continuous collision, they do meet, and that is heard.
    speed = 0.5f;
    sc.RunFor(0.5);
    EXPECT_LT(gap(), 0.005f);
    EXPECT_EQ(Rec(a).collisions["B"], 1);
    EXPECT_EQ(Rec(*b).collisions["A"], 1);
  }
}

TEST_F(PhysicsTest, BodySettingsAndRemoval) {
  Object& floor = Floor();
  Object& ball = Ball("Ball", {0.0f, 10.0f, 0.0f});
  auto& body = *ball.GetComponent<RigidBody>();
  int hooks = 0;
  body.afterStep = [&](RigidBody& b) {
    ++hooks;
    if (b.velocity().y < -2.0f) b.SetVelocity({0.0f, -2.0f, 0.0f});
  };
  Object& floating = Ball("Floating", {5.0f, 3.0f, 0.0f});
  floating.GetComponent<RigidBody>()->useGravity = false;
  scene.RunFrames(60);
  EXPECT_EQ(hooks, 60);
  EXPECT_GE(body.velocity().y, -2.0f - 1e-4f);
  EXPECT_NEAR(ball.position().y, 10.0f - 2.0f, 0.2f);
  EXPECT_FLOAT_EQ(floating.position().y, 3.0f);
  EXPECT_EQ(scene.physics().bodyCount(), 2u);

  // A body removed in the frame it lands: no report, and out of the world.
  body.afterStep = nullptr;
  body.MovePosition({0.0f, 0.25f, 0.0f});
  scene.Remove(ball);
  scene.RunFrame();
  EXPECT_TRUE(Rec(floor).collisions.empty());
  EXPECT_EQ(scene.physics().bodyCount(), 1u);
}

// Same inputs, same bits: the transforms of a stepped crowd hash equal.
std::uint64_t CrowdHash(int frames) {
  Services services;
  Scene scene{services};
  Object& level = scene.CreateObject("Level");
  level.localPosition = {0.5f, 0.0f, -0.25f};
  auto box = [&](Vec3 p, Vec3 size) {
    Object& o = scene.CreateObject("Wall", &level);
    o.localPosition = p;
    o.AddComponent<BoxCollider>().size = size;
  };
  box({0.0f, -0.5f, 0.0f}, {6.0f, 1.0f, 10.0f});
  box({-2.6f, 1.0f, 0.0f}, {0.16f, 2.0f, 9.1f});
  box({2.6f, 1.0f, 0.0f}, {0.16f, 2.0f, 9.1f});
  box({0.0f, 1.0f, -4.55f}, {5.2f, 2.0f, 0.16f});
  box({0.0f, 1.0f, 4.55f}, {5.2f, 2.0f, 0.16f});
  std::vector<Object*> crowd;
  for (int i = 0; i < 240; ++i) {
    Object& o = scene.CreateObject("Figure", &level);
    o.localPosition = {-0.6f + 0.15f * static_cast<float>(i % 8), 0.16f + 0.31f * static_cast<float>(i / 80),
                       -1.5f + 0.15f * static_cast<float>((i / 8) % 10)};
    auto& c = o.AddComponent<CapsuleCollider>();
    c.radius = 0.07f;
    c.height = 0.30f;
    auto& b = o.AddComponent<RigidBody>();
    b.freezeRotationX = b.freezeRotationZ = true;
    b.ccdMotionThreshold = 0.021f;
    b.ccdSweptSphereRadius = 0.056f;
    const float a = 0.37f * static_cast<float>(i);
    b.SetVelocity({3.0f * std::cos(a), 1.0f, 3.0f * std::sin(a)});
    crowd.push_back(&o);
  }
  scene.RunFrames(frames);
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (Object* o : crowd) {
    for (int k = 0; k < 3; ++k) mix(o->localPosition[k]);
    for (int k = 0; k < 4; ++k) mix(o->localRotation[k]);
  }
  return h;
}

TEST(PhysicsDeterminism, TwoRunsOfACrowdGiveTheSameTransforms) {
  const std::uint64_t first = CrowdHash(120);
  EXPECT_EQ(first, CrowdHash(120));
  EXPECT_NE(first, CrowdHash(1));  // the crowd did move
}

}  // namespace
}  // namespace platform
