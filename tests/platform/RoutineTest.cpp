// Timed routines: starting, waiting on exact frames, stopping, restarting,
// ending with the owner, and the delayed call.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "support/CaseName.h"

namespace platform {
namespace {

struct Trace {
  int steps = 0;
  std::vector<std::int64_t> frames;  // the frame of each resumption
  bool frameDestroyed = false;
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct DestroyFlag {
  bool* flag;
  ~DestroyFlag() { *flag = true; }
};

Routine Waits(Trace* t, const GameClock* clock, float seconds, int count) {
  DestroyFlag guard{&t->frameDestroyed};
  ++t->steps;
  for (int i = 0; i < count; ++i) {
    co_await Wait(seconds);
    t->frames.push_back(clock->frame());
    ++t->steps;
  }
}

Routine NextFrames(Trace* t, const GameClock* clock, int count) {
  for (int i = 0; i < count; ++i) {
    co_await NextFrame();
    t->frames.push_back(clock->frame());
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  RoutineHandle Start(float seconds, int count) {
    return scene.routines().Start(owner, Waits(&trace, &scene.clock(), seconds, count));
  }
  Trace trace;  // outlives the scene, whose teardown frees the frames
  Services services;
  Scene scene{services};
  Object& owner = scene.CreateObject("owner");
};

TEST_F(RoutineTest, StartingRunsUpToTheFirstWaitAtOnce) {
  RoutineHandle h = Start(0.2f, 1);
  EXPECT_EQ(trace.steps, 1);
  EXPECT_TRUE(h.IsRunning());
  EXPECT_EQ(scene.routines().liveCount(), 1u);
}

struct WaitCase {
  float seconds;
  std::int64_t framesEach;
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Every wait resumes on the first frame whose time reaches its target, and
// a long chain of waits lands on exact multiples: no float drift.
TEST_P(RoutineWaitTest, ResumesOnExactFramesWithoutDrift) {
  const auto [seconds, each] = GetParam();
  constexpr int kWaits = 40;
  scene.RunFrames(5);  // started between frames, after frame 4
  Start(seconds, kWaits);
  scene.RunFrames(each * kWaits + 3);
  ASSERT_EQ(trace.frames.size(), static_cast<std::size_t>(kWaits));
  for (int i = 0; i < kWaits; ++i) EXPECT_EQ(trace.frames[i], 4 + each * (i + 1)) << "wait " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineWaitTest,
                         ::testing::Values(WaitCase{0.2f, 12}, WaitCase{0.1f, 6}, WaitCase{0.3f, 18},
                                           WaitCase{0.05f, 3}, WaitCase{1.0f / 60.0f, 1}, WaitCase{0.01f, 1},
                                           WaitCase{0.02f, 2}, WaitCase{0.0f, 1}, WaitCase{-1.0f, 1},
                                           WaitCase{2.0f, 120}),
                         [](const auto& info) {
                           return fenceline::testing::CaseName(fmt::format("{} s", info.param.seconds));
                         });

TEST_F(RoutineTest, AWaitStartedBeforeFrameZeroCountsFromTimeZero) {
  Start(0.2f, 1);  // at creation, game time 0
  scene.RunFrames(13);
  EXPECT_EQ(trace.frames, (std::vector<std::int64_t>{12}));
  EXPECT_DOUBLE_EQ(scene.clock().TimeOf(12), 0.2);
}

TEST_F(RoutineTest, NextFrameResumesOnEachFollowingFrame) {
  scene.routines().Start(owner, NextFrames(&trace, &scene.clock(), 3));  // before frame 0
  scene.RunFrames(5);
  EXPECT_EQ(trace.frames, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, AStoppedRoutineGoesOnWhereItStoppedWhenStartedAgain) {
  RoutineHandle h = Start(0.2f, 3);
  scene.RunFrames(20);  // first wait ended on frame 12
  ASSERT_EQ(trace.steps, 2);
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(h.Exists());
  scene.RunFrames(100);
  EXPECT_EQ(trace.steps, 2) << "a stopped routine runs no further step";

  // Started again between frames after frame 119: the step after the wait it
  // was stopped in runs at once, then it waits anew.
  h.Start();
  EXPECT_EQ(trace.steps, 3);
  EXPECT_EQ(trace.frames.back(), 119);
  scene.RunFrames(12);
  EXPECT_EQ(trace.steps, 4);
  EXPECT_EQ(trace.frames.back(), 131);
  EXPECT_FALSE(h.Exists()) << "the routine has ended";
  EXPECT_TRUE(trace.frameDestroyed);
  h.Stop();  // harmless on an ended routine
  h.Start();
  EXPECT_EQ(trace.steps, 4);
}

TEST_F(RoutineTest, ACreatedRoutineWaitsForItsStart) {
  RoutineHandle h = scene.routines().Create(owner, Waits(&trace, &scene.clock(), 0.2f, 1));
  scene.RunFrames(30);
  EXPECT_EQ(trace.steps, 0);
  EXPECT_FALSE(h.IsRunning());
  h.Start();
  EXPECT_EQ(trace.steps, 1);
}

TEST_F(RoutineTest, RemovingTheOwnerEndsItsRoutines) {
  RoutineHandle h = Start(0.2f, 5);
  scene.RunFrames(11);
  scene.Remove(owner);
  EXPECT_TRUE(h.Exists()) << "removal waits for the end of the frame";
  scene.RunFrames(40);
  EXPECT_EQ(trace.steps, 1);
  EXPECT_FALSE(h.Exists());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(trace.frameDestroyed) << "the coroutine frame is freed with its owner";
  EXPECT_EQ(scene.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, AStartWithANewOwnerHandsTheRoutineOver) {
  Object& heir = scene.CreateObject("heir");
  RoutineHandle h = Start(0.2f, 3);
  h.Stop();
  h.Start(&heir);  // runs on, owned by heir
  scene.Remove(owner);
  scene.RunFrames(13);
  EXPECT_TRUE(h.Exists());
  EXPECT_EQ(trace.steps, 3);
}

class Caller : public Component {};

TEST_F(RoutineTest, InvokeCallsOnceOnTheDueFrame) {
  Caller& c = owner.AddComponent<Caller>();
  std::vector<std::int64_t> calls;
  scene.RunFrames(3);  // between frames after frame 2
  RoutineHandle h = c.Invoke(1.0f, [&] { calls.push_back(scene.clock().frame()); });
  scene.RunFrames(200);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{62}));
  EXPECT_FALSE(h.Exists());

  // Stopped before it is due, it never calls.
  RoutineHandle stopped = c.Invoke(0.5f, [&] { calls.push_back(-1); });
  scene.RunFrames(10);
  stopped.Stop();
  scene.RunFrames(60);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace platform
