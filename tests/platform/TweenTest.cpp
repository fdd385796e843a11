// Tweens (move, scale, rotate; loop types; local and world; stopping) and
// the alpha cross-fades of screen elements.

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

namespace platform {
namespace {

// Frame numbers are absolute: RunTo(30) followed by RunTo(60) runs 30 more frames, and a frame
// already reached runs nothing. The expected values rest on 60 frames to the second, so a 1.0 s
// tween started before the first run ends on frame 60.
class TweenTest : public ::testing::Test {
 protected:
  // Runs frames until the clock reads `frame` (frame 0 is the first run).
  void RunTo(std::int64_t frame) {
    while (scene.clock().framesRun() == 0 || scene.clock().frame() < frame) scene.RunFrame();
  }
  // Declaration order matters: the scene is built from the services, and obj is created by the
  // scene.
  Services services;
  Scene scene{services};
  Object& obj = scene.CreateObject("obj");
};

TEST_F(TweenTest, LinearMoveIsHalfWayAtHalfTimeAndLandsOnTheTarget) {
  obj.localPosition = {1.0f, 2.0f, 3.0f};
  Tween::MoveTo(obj, {.x = 11.0f, .time = 1.0f});  // at time 0
  RunTo(30);
  EXPECT_FLOAT_EQ(obj.localPosition.x, 6.0f);
  EXPECT_EQ(obj.localPosition.y, 2.0f) << "axes left out keep their value";
  EXPECT_EQ(obj.localPosition.z, 3.0f);
  EXPECT_EQ(scene.tweens().CountFor(obj), 1u);
  RunTo(60);
  EXPECT_EQ(obj.localPosition.x, 11.0f);
  EXPECT_EQ(scene.tweens().CountFor(obj), 0u) << "a finished tween is dropped";
  RunTo(90);
  EXPECT_EQ(obj.localPosition.x, 11.0f);
}

TEST_F(TweenTest, ATweenStartedBetweenFramesCountsFromTheFrameLastRun) {
  RunTo(9);
  // The start counts as frame 9 and 0.2 s is 12 frames, so frame 15 is half-way and frame 21 the
  // end.
  Tween::MoveTo(obj, {.y = 1.0f, .time = 0.2f});
  RunTo(15);
  EXPECT_FLOAT_EQ(obj.localPosition.y, 0.5f);
  RunTo(21);
  EXPECT_EQ(obj.localPosition.y, 1.0f);
}

TEST_F(TweenTest, AFloatTimeEndsOnItsOwnFrame) {
  Text& text = obj.AddComponent<Text>();
  RunTo(0);
  // As a float, 0.2 is slightly more than 12/60, so comparing the elapsed time with it at full
  // precision would leave both the tween and the fade unfinished at frame 12.
  Tween::MoveTo(obj, {.x = 1.0f, .time = 0.2f});
  text.CrossFadeAlpha(0.0f, 0.2f, true);
  RunTo(12);
  EXPECT_EQ(obj.localPosition.x, 1.0f);
  EXPECT_EQ(scene.tweens().CountFor(obj), 0u) << "0.2f is twelve frames, not thirteen";
  EXPECT_EQ(text.alpha, 0.0f);
  EXPECT_FALSE(scene.tweens().IsFading(text));
}

struct LoopCase {
  LoopType loop;
  std::int64_t frame;
  float x;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopTypesRepeatOrTurnBack) {
  Tween::MoveTo(obj, {.x = 10.0f, .time = 1.0f, .loopType = GetParam().loop});
  RunTo(GetParam().frame);
  EXPECT_NEAR(obj.localPosition.x, GetParam().x, 1e-4f);
}

// One leg is 60 frames. PingPong on frame 75 is 15 frames into the way back, 10 - 2.5 = 7.5; Loop
// on frame 135 is 15 frames into its third pass, 2.5; None stays on 10.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoopTest,
    ::testing::Values(LoopCase{LoopType::PingPong, 30, 5.0f}, LoopCase{LoopType::PingPong, 60, 10.0f},
                      LoopCase{LoopType::PingPong, 75, 7.5f}, LoopCase{LoopType::PingPong, 120, 0.0f},
                      LoopCase{LoopType::PingPong, 150, 5.0f}, LoopCase{LoopType::Loop, 90, 5.0f},
                      LoopCase{LoopType::Loop, 135, 2.5f}, LoopCase{LoopType::None, 135, 10.0f}),
    [](const auto& info) {
      // gtest needs test names that are unique and made of letters, digits and underscores; the
      // kind and the frame together differ in every row.
      const LoopType loop = info.param.loop;
      const char* kind = loop == LoopType::PingPong ? "PingPong" : loop == LoopType::Loop ? "Loop" : "None";
      return std::string(kind) + "_frame_" + std::to_string(info.param.frame);
    });

TEST_F(TweenTest, LoopingTweensRunUntilStopped) {
  Tween::MoveTo(obj, {.x = 10.0f, .time = 1.0f, .loopType = LoopType::PingPong});
  RunTo(600);
  EXPECT_EQ(scene.tweens().CountFor(obj), 1u);
  RunTo(630);
  // Ten legs end on frame 600 back at 0, so frame 630 is half-way out at 5. Stopping leaves the
  // object there instead of sending it to either end, which the ten further frames confirm.
  Tween::Stop(obj);
  RunTo(640);
  EXPECT_NEAR(obj.localPosition.x, 5.0f, 1e-4f);
  EXPECT_EQ(scene.tweens().CountFor(obj), 0u);
}

TEST_F(TweenTest, LocalAndWorldMovesAimAtDifferentSpaces) {
  Object& parent = scene.CreateObject("parent");
  parent.localPosition = {5.0f, 0.0f, 0.0f};
  parent.localScale = Vec3(2.0f);
  Object& world = scene.CreateObject("world", &parent);
  Object& local = scene.CreateObject("local", &parent);
  // The parent maps local x to 5 + 2x. World target 10 therefore means local (10 - 5) / 2 = 2.5,
  // while local target 10 comes out at world 5 + 20 = 25.
  Tween::MoveTo(world, {.x = 10.0f, .time = 0.5f});
  Tween::MoveTo(local, {.x = 10.0f, .time = 0.5f, .isLocal = true});
  RunTo(30);
  EXPECT_FLOAT_EQ(world.position().x, 10.0f);
  EXPECT_FLOAT_EQ(world.localPosition.x, 2.5f);
  EXPECT_FLOAT_EQ(local.localPosition.x, 10.0f);
  EXPECT_FLOAT_EQ(local.position().x, 25.0f);
}

TEST_F(TweenTest, StopFreezesEveryTweenOfTheObjectOnly) {
  Object& other = scene.CreateObject("other");
  Tween::MoveTo(obj, {.x = 10.0f, .time = 1.0f});
  Tween::ScaleTo(obj, {.y = 3.0f, .time = 1.0f});
  Tween::MoveTo(other, {.x = 10.0f, .time = 1.0f});
  RunTo(30);
  Tween::Stop(obj);
  RunTo(60);
  EXPECT_FLOAT_EQ(obj.localPosition.x, 5.0f);
  EXPECT_FLOAT_EQ(obj.localScale.y, 2.0f);
  EXPECT_EQ(other.localPosition.x, 10.0f);
}

TEST_F(TweenTest, RemovingTheObjectDropsItsTweens) {
  // A looping tween does not finish by itself, so the count reaches zero here because the object
  // was removed.
  Tween::MoveTo(obj, {.x = 10.0f, .time = 1.0f, .loopType = LoopType::Loop});
  RunTo(3);
  scene.Remove(obj);
  RunTo(4);
  EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, ScaleAndZeroTimeTweens) {
  Tween::ScaleTo(obj, {.x = 3.0f, .z = 0.0f, .time = 1.0f});
  RunTo(30);
  EXPECT_FLOAT_EQ(obj.localScale.x, 2.0f);
  EXPECT_FLOAT_EQ(obj.localScale.y, 1.0f);
  EXPECT_FLOAT_EQ(obj.localScale.z, 0.5f);
  // No frame runs between this call and the check, so the position must be written inside the
  // call, even with the scale tween still under way.
  Tween::MoveTo(obj, {.z = -4.0f, .time = 0.0f});
  EXPECT_EQ(obj.localPosition.z, -4.0f) << "a zero-time tween lands at once";
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  obj.SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
  // Half of the +40 turn gives 370, which reads as 10; plain interpolation from 350 to 30 would
  // give 190.
  Tween::RotateTo(obj, {.rotation = Vec3(0.0f, 30.0f, 0.0f), .time = 1.0f, .isLocal = true});
  RunTo(30);
  EXPECT_NEAR(obj.localEulerAngles().y, 10.0f, 1e-3f) << "350 turning +40, not -320";
  RunTo(60);
  EXPECT_NEAR(obj.localEulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(TweenTest, WorldRotationUnderATurnedParent) {
  Object& parent = scene.CreateObject("parent");
  parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Object& child = scene.CreateObject("child", &parent);
  // The child starts at world 90 through its parent, and the target is a world angle, so its own
  // local turn ends at 180 - 90 = 90.
  Tween::RotateTo(child, {.y = 180.0f, .time = 0.5f});
  RunTo(30);
  EXPECT_NEAR(child.eulerAngles().y, 180.0f, 1e-3f);
  EXPECT_NEAR(child.localEulerAngles().y, 90.0f, 1e-3f);
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
  for (Ease e : {Ease::Linear, Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInOutQuad, Ease::EaseInOutSine,
                 Ease::EaseOutBack}) {
    EXPECT_NEAR(ApplyEase(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(ApplyEase(e, 1.0f), 1.0f, 1e-6f);
  }
  EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::EaseInQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::EaseOutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::EaseInOutQuad, 0.25f), 0.125f);
  EXPECT_NEAR(ApplyEase(Ease::EaseInOutSine, 0.5f), 0.5f, 1e-6f);
  EXPECT_GT(ApplyEase(Ease::EaseOutBack, 0.7f), 1.0f) << "overshoots before it settles";
}

// ------------------------------------------------------------ cross-fades

class CrossFadeTest : public TweenTest {
 protected:
  Text& text = obj.AddComponent<Text>();
};

TEST_F(CrossFadeTest, RunsTheAlphaToTheTargetOverTheDuration) {
  text.CrossFadeAlpha(0.0f, 1.0f, true);
  RunTo(30);
  EXPECT_FLOAT_EQ(text.alpha, 0.5f);
  EXPECT_TRUE(scene.tweens().IsFading(text));
  RunTo(60);
  EXPECT_EQ(text.alpha, 0.0f);
  EXPECT_FALSE(scene.tweens().IsFading(text));
}

TEST_F(CrossFadeTest, ANewFadeReplacesTheRunningOneFromWhereItIs) {
  text.CrossFadeAlpha(0.0f, 1.0f, true);
  RunTo(30);  // half-way: 0.5
  // At frame 45 the new fade is half-way from 0.5 to 1, which is 0.75; the old one alone would
  // stand at 0.25.
  text.CrossFadeAlpha(1.0f, 0.5f, false);
  RunTo(45);
  EXPECT_FLOAT_EQ(text.alpha, 0.75f) << "only the new fade drives the alpha";
  RunTo(60);
  EXPECT_EQ(text.alpha, 1.0f);
  RunTo(90);
  EXPECT_EQ(text.alpha, 1.0f) << "the replaced fade must not come back";
}

TEST_F(CrossFadeTest, DurationZeroSetsTheAlphaAtOnceAndEndsARunningFade) {
  text.CrossFadeAlpha(0.0f, 1.0f, true);
  RunTo(10);
  text.CrossFadeAlpha(0.3f, 0.0f, true);
  EXPECT_EQ(text.alpha, 0.3f);
  EXPECT_FALSE(scene.tweens().IsFading(text));
  // Frame 70 lies past frame 60, where the first fade would have reached 0, so a fade left running
  // would show.
  RunTo(70);
  EXPECT_EQ(text.alpha, 0.3f);
}

TEST_F(CrossFadeTest, FadesOfSeparateElementsRunSideBySide) {
  Image& image = scene.CreateObject("image").AddComponent<Image>();
  text.CrossFadeAlpha(0.0f, 1.0f, true);
  image.CrossFadeAlpha(0.0f, 0.5f, true);
  RunTo(30);
  EXPECT_FLOAT_EQ(text.alpha, 0.5f);
  EXPECT_EQ(image.alpha, 0.0f);
  EXPECT_FLOAT_EQ(image.visibleAlpha(), 0.0f);
}

}  // namespace
}  // namespace platform
