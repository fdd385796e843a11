/*
 * Checks the playback state that particle effects and animators keep as scene time advances. Each
 * test adds one component to a new scene, runs a frame, then alternates Play calls with timed runs
 * and reads back the state, age and play count. No image is compared.
 */
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace platform {
namespace {

TEST(RenderStateTest, ParticleEffectPlaysAreCountedAndEndAfterTheirDuration) {
  Services services;
  Scene scene{services};
  auto& fx = scene.CreateObject("Confetti").AddComponent<ParticleEffect>();
  fx.duration = 0.5f;
  scene.RunFrame();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_LT(fx.age(), 0.0);
  fx.Play();
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.plays(), 1);
  scene.RunFor(0.25);
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_NEAR(fx.age(), 0.25, 1e-9);
  // This brings the age to about 0.55, past the 0.5 duration, so the effect ends without a Stop
  // call.
  scene.RunFor(0.3);
  EXPECT_FALSE(fx.isPlaying());
  fx.Play();
  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.plays(), 2);
}

TEST(RenderStateTest, AnimatorKeepsTheCurrentStateAndItsAge) {
  Services services;
  Scene scene{services};
  auto& anim = scene.CreateObject("Figure").AddComponent<Animator>();
  scene.RunFrame();
  EXPECT_EQ(anim.state(), "");
  anim.Play("Running");
  scene.RunFor(0.5);
  EXPECT_EQ(anim.state(), "Running");
  EXPECT_NEAR(anim.stateAge(), 0.5, 1e-9);
  anim.Play("FallingCrowd");
  EXPECT_EQ(anim.state(), "FallingCrowd");
  // Exactly zero, since no frame has run since the second Play restarted the age.
  EXPECT_EQ(anim.stateAge(), 0.0);
  EXPECT_EQ(anim.plays(), 2);
}

}  // namespace
}  // namespace platform
