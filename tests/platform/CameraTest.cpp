/*
 * Checks that the camera's world-to-screen and screen-to-world conversions undo each other and
 * that its rays agree with both. The fixture places one camera above the floor, tilted down
 * towards higher z, and each test projects world points through it. The last test carries a ray on
 * into the physics scene.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace platform {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& o = scene.CreateObject("Main Camera");
    o.localPosition = {1.0f, 12.0f, -6.0f};
    camera = &o.AddComponent<Camera>();
    scene.FlushCreation();
    o.LookAt({1.0f, 0.0f, 0.5f});
  }
  // Declared before the scene, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  Services services;
  Scene scene{services};
  Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
  ASSERT_EQ(scene.mainCamera(), camera);
  const Vec3 points[] = {{1.0f, 0.0f, 0.5f}, {-2.0f, 0.0f, 3.0f}, {2.5f, 1.5f, -1.0f}, {0.0f, -0.5f, 4.0f}};
  for (const Vec3& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
    const Vec3 s = camera->WorldToScreenPoint(p);
    EXPECT_LT(glm::length(camera->ScreenToWorldPoint(s) - p), 1e-4f);
    // The ray through the screen point passes through the world point.
    const Ray ray = camera->ScreenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const Vec3 d = p - ray.origin;
    // Taking away the part of d along the ray leaves its perpendicular distance; this works only
    // for a unit direction, hence the length check above.
    EXPECT_LT(glm::length(d - ray.direction * glm::dot(d, ray.direction)), 1e-4f);
  }
  // The look-at point is the screen's centre; screen y grows up, x right.
  const Vec3 c = camera->WorldToScreenPoint({1.0f, 0.0f, 0.5f});
  // A centre of 270, 480 means a screen of 540 by 960.
  EXPECT_NEAR(c.x, 270.0f, 1e-2f);
  EXPECT_NEAR(c.y, 480.0f, 1e-2f);
  EXPECT_GT(camera->WorldToScreenPoint({1.0f, 0.0f, 2.0f}).y, c.y);  // further up the board
  EXPECT_GT(camera->WorldToScreenPoint({2.0f, 0.0f, 0.5f}).x, c.x);
}

TEST_F(CameraTest, ARayThroughAScreenPointHitsWhatIsDrawnThere) {
  Object& pad = scene.CreateObject("Pad");
  pad.localPosition = {-1.5f, 0.0f, 2.0f};
  pad.AddComponent<BoxCollider>().size = {1.2f, 0.1f, 1.2f};
  scene.FlushCreation();
  const Vec3 s = camera->WorldToScreenPoint(pad.position());
  const auto hits = scene.physics().RaycastAll(camera->ScreenPointToRay(s), 100.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, &pad);
  // The box is 0.1 high and centred at y 0, so a ray from above meets its top face at 0.05.
  EXPECT_NEAR(hits[0].point.y, 0.05f, 1e-3f);
  // The pad covers x from -2.1 to -0.9, well clear of 1.5.
  const Vec3 beside = camera->WorldToScreenPoint({1.5f, 0.0f, 2.0f});
  EXPECT_TRUE(scene.physics().RaycastAll(camera->ScreenPointToRay(beside), 100.0f).empty());
}

}  // namespace
}  // namespace platform
