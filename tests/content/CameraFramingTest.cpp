// Framing a box of the world: the camera keeps its turn and field of view,
// and the box's picture ends up centred in the screen rectangle, as large
// as the rectangle lets it be: touching it on one axis, inside on both.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/CameraFraming.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace fenceline::content {
namespace {

using platform::Vec2;
using platform::Vec3;

// The box is given by its lowest and highest world corners, the target rectangle by its lowest and
// highest screen points.
struct Case {
  const char* name;
  Vec3 lo, hi;
  Vec2 screenLo, screenHi;
};

TEST(CameraFraming, TheBoxFillsTheRectangleCentredOnOneAxisAndInsideOnBoth) {
  // The first two rectangles are 500 by 630. A box 6 wide and 1 deep runs out of width first, one
  // 1 wide and 8 deep runs out of height, so each axis is the limiting one once.
  const Case cases[] = {
      {"a wide strip fills the width", {-3.0f, 0.0f, -0.5f}, {3.0f, 0.2f, 0.5f}, {20.0f, 150.0f}, {520.0f, 780.0f}},
      {"a tall column fills the height", {-0.5f, 0.0f, -4.0f}, {0.5f, 0.6f, 4.0f}, {20.0f, 150.0f}, {520.0f, 780.0f}},
      {"a box off the origin, a rectangle off the centre",
       {4.0f, -0.1f, 6.0f},
       {7.0f, 0.5f, 9.0f},
       {60.0f, 100.0f},
       {300.0f, 500.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Services services;
    platform::Scene scene{services};
    platform::Object& eye = scene.CreateObject("Main Camera");
    eye.localPosition = {0.0f, 17.0f, -11.0f};
    eye.SetLocalEulerAngles({57.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.fieldOfView = 30.0f;
    scene.FlushCreation();
    const platform::Quat turn = eye.rotation();

    FrameBox(camera, c.lo, c.hi, c.screenLo, c.screenHi);

    EXPECT_LT(glm::length(glm::eulerAngles(eye.rotation()) - glm::eulerAngles(turn)), 1e-6f) << "the camera turned";
    EXPECT_FLOAT_EQ(camera.fieldOfView, 30.0f);
    // Starts inside out, so the first corner replaces both limits.
    Vec2 seenLo{1e9f}, seenHi{-1e9f};
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the number pick low or high per axis: corner 5 takes hi.x, lo.y and
      // hi.z. Eight corners are enough, since the picture of a box wholly in front of the camera
      // lies within the outline of its projected corners.
      const Vec3 p{corner & 1 ? c.hi.x : c.lo.x, corner & 2 ? c.hi.y : c.lo.y, corner & 4 ? c.hi.z : c.lo.z};
      const Vec3 s = camera.WorldToScreenPoint(p);
      EXPECT_GT(s.z, 0.0f) << "a corner behind the camera";
      seenLo = glm::min(seenLo, Vec2(s.x, s.y));
      seenHi = glm::max(seenHi, Vec2(s.x, s.y));
    }
    constexpr float kPx = 0.5f;
    EXPECT_GE(seenLo.x, c.screenLo.x - kPx);
    EXPECT_GE(seenLo.y, c.screenLo.y - kPx);
    EXPECT_LE(seenHi.x, c.screenHi.x + kPx);
    EXPECT_LE(seenHi.y, c.screenHi.y + kPx);
    const Vec2 seen = seenHi - seenLo, room = c.screenHi - c.screenLo;
    // The larger of the two ratios must be 1: a picture 500 wide in a rectangle 500 wide passes
    // however low it is. Together with the limits above, this means it touches on at least one
    // axis.
    EXPECT_NEAR(std::max(seen.x / room.x, seen.y / room.y), 1.0f, 1e-3f) << "not as large as it fits";
    const Vec2 middle = (seenLo + seenHi) * 0.5f - (c.screenLo + c.screenHi) * 0.5f;
    EXPECT_LT(glm::length(middle), kPx) << "off centre by " << middle.x << ", " << middle.y;
  }
}

}  // namespace
}  // namespace fenceline::content
