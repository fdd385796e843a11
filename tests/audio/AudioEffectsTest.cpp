// Zapping with its haptic ticks, and the engine-rev effect.
#include <vector>

#include "audio/AudioFixture.h"

namespace fenceline::testing {
namespace {

// Adds a frame-by-frame record of zaps and haptic ticks to the sound fixture. Frame 0 has already
// run, so the first frame a test runs is number 1, and 30 frames make half a second.
class AudioEffectsTest : public AudioTest {
 protected:
  // Absolute frame numbers, not offsets: a second Watch in the same test goes on counting where
  // the first ended.
  struct Timeline {
    std::vector<std::int64_t> zaps;
    std::vector<std::int64_t> ticks;
  };

  // The cast holds because the fixture leaves the services' own haptics in place; a test that put
  // in another kind would break it.
  int Ticks() const { return static_cast<const platform::RecordingHaptics&>(*services.haptics).impacts; }

  // Runs `frames` frames and notes the frames in which a zap or a tick came.
  Timeline Watch(int frames) {
    Timeline t;
    for (int i = 0; i < frames; ++i) {
      // Both counts are taken before the frame runs, so a zap belongs to the frame in which the
      // count rose. One that played between two Watch calls would not be noted.
      const int z = Plays("zap");
      const int k = Ticks();
      Frames(1);
      const std::int64_t now = scene->clock().frame();
      if (Plays("zap") > z) t.zaps.push_back(now);
      if (Ticks() > k) t.ticks.push_back(now);
      // The lists hold a frame at most once, so a double zap would go unseen in them without this
      // check.
      EXPECT_LE(Plays("zap") - z, 1) << "two zaps in frame " << now;
      EXPECT_LE(Ticks() - k, 1) << "two ticks in frame " << now;
    }
    return t;
  }

  // Reads the source's volume, which is what is heard, and not the bank entry's.
  float Volume(const char* name) { return Src(name).volume(); }
};

using Frames_ = std::vector<std::int64_t>;

// ------------------------------------------------------------------ zapping

TEST_F(AudioEffectsTest, AtTheReferenceDistanceTheFirstZapComesNextFrameThenEveryHalfSecond) {
  int hapticRecords = 0;
  services.log.AddSink([&](std::string_view channel, std::string_view) { hapticRecords += channel == "HAPTIC"; });
  audio->Zapping();
  // Asking for the reference distance itself makes the ratio 1, so the interval is the standard
  // half second: zaps at 1, 1 + 30 = 31, 61 and 91.
  audio->ChangeZap(manager->beamDist);
  const Timeline t = Watch(100);
  EXPECT_EQ(t.zaps, (Frames_{1, 31, 61, 91}));
  EXPECT_EQ(t.ticks, (Frames_{1, 31, 61, 91}));
  EXPECT_EQ(hapticRecords, 4);
  EXPECT_TRUE(audio->isZapping);
}

// The interval starts at 0, and a wait of nothing still lasts until the next frame. When the
// change comes after frame 5 that short wait is already running, so frame 6 still zaps, and only
// then does the half second apply: 6 + 30 = 36.
TEST_F(AudioEffectsTest, UntilTheFirstChangeZapZapsComeEveryFrameAndAWaitUnderWayIsNotShortened) {
  audio->Zapping();
  EXPECT_EQ(audio->zapTime, 0.0f);
  Timeline t = Watch(5);
  EXPECT_EQ(t.zaps, (Frames_{1, 2, 3, 4, 5}));
  EXPECT_EQ(t.ticks, (Frames_{1, 2, 3, 4, 5}));
  audio->ChangeZap(manager->beamDist);
  t = Watch(40);
  EXPECT_EQ(t.zaps, (Frames_{6, 36}));
  EXPECT_EQ(t.ticks, (Frames_{6, 36}));
}

// The interval is zapStandard * distIs / beamDist, but not below 0.25. Distance 15 against a
// reference of 10 gives 0.5 * 1.5 = 0.75; distance 3 against 15 would give 0.1 and is raised to
// 0.25, as are zero and negative distances.
TEST_F(AudioEffectsTest, ChangeZapScalesByTheReferenceDistanceWithAFloorOfAQuarterSecond) {
  struct Case {
    float beamDist, distIs, zapStandard, expected;
  };
  const Case cases[] = {
      {15.0f, 15.0f, 0.5f, 0.5f}, {15.0f, 7.5f, 0.5f, 0.25f},  {15.0f, 3.0f, 0.5f, 0.25f},
      {15.0f, 0.0f, 0.5f, 0.25f}, {15.0f, -4.0f, 0.5f, 0.25f}, {15.0f, 30.0f, 0.5f, 1.0f},
      {10.0f, 10.0f, 0.5f, 0.5f}, {10.0f, 15.0f, 0.5f, 0.75f}, {15.0f, 15.0f, 2.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "beamDist " << c.beamDist << " distIs " << c.distIs);
    manager->beamDist = c.beamDist;
    audio->zapStandard = c.zapStandard;
    audio->ChangeZap(c.distIs);
    EXPECT_FLOAT_EQ(audio->zapTime, c.expected);
  }
}

// There is no ratio to take with a reference of 0, not even for 0 over 0, so the earlier 0.5 must
// survive and each attempt leave one log line.
TEST_F(AudioEffectsTest, AReferenceDistanceOfZeroLeavesTheIntervalAsItIs) {
  audio->ChangeZap(15.0f);
  manager->beamDist = 0.0f;
  for (const float d : {0.0f, 5.0f}) {
    services.log.ClearLines();
    audio->ChangeZap(d);
    EXPECT_EQ(audio->zapTime, 0.5f);
    EXPECT_EQ(LogLines().size(), 1u);
  }
}

// A restart would set the interval back to 0 and zap in frame 11. Instead the wait begun in frame
// 1 runs on to frame 31, the only zap in frames 11 to 50.
TEST_F(AudioEffectsTest, ASecondZappingWhileOnChangesNothing) {
  audio->Zapping();
  audio->ChangeZap(manager->beamDist);
  Frames(10);
  audio->Zapping();
  EXPECT_EQ(audio->zapTime, 0.5f);
  const Timeline t = Watch(40);
  EXPECT_EQ(t.zaps, (Frames_{31}));
  EXPECT_EQ(t.ticks, (Frames_{31}));
}

TEST_F(AudioEffectsTest, KillZappingStopsBothAndZappingAfterwardsStartsFresh) {
  const std::size_t idle = scene->routines().liveCount();
  audio->KillZapping();  // not zapping: nothing
  EXPECT_FALSE(audio->isZapping);
  EXPECT_EQ(scene->routines().liveCount(), idle);

  audio->Zapping();
  Frames(3);
  // Doubles the reference distance, so the interval is 1 second when the zapping is killed. The
  // next Zapping has to forget it.
  audio->ChangeZap(30.0f);
  audio->KillZapping();
  EXPECT_FALSE(audio->isZapping);
  EXPECT_FALSE(audio->ZapRout.IsRunning());
  EXPECT_FALSE(audio->VibeRout.IsRunning());
  EXPECT_TRUE(Src("Zapping").isPlaying());  // the last zaps play to their end
  // Covers frames 4 to 93, longer than the one-second interval, so a routine that outlived the
  // kill would show itself.
  Timeline t = Watch(90);
  EXPECT_TRUE(t.zaps.empty());
  EXPECT_TRUE(t.ticks.empty());

  audio->Zapping();
  // Back at 0, so the new round zaps in every frame again, from frame 94 on.
  EXPECT_EQ(audio->zapTime, 0.0f);
  t = Watch(3);
  EXPECT_EQ(t.zaps, (Frames_{94, 95, 96}));
  EXPECT_EQ(t.ticks, (Frames_{94, 95, 96}));
}

// A control may start and kill zapping, or bring a rev in and out, many
// times a round: nothing may be left behind by the ones that ended.
TEST_F(AudioEffectsTest, EndedZapsAndFadesLeaveNoRoutinesBehind) {
  const std::size_t idle = scene->routines().liveCount();
  for (int round = 0; round < 5; ++round) {
    audio->Zapping();
    // 0.5 * 1000 / 15 is about 33 seconds, so the routines are deep in a wait when they are killed
    // and would stay counted for some 2000 frames if the kill waited for it to end.
    audio->ChangeZap(1000.0f);  // a long wait under way when the zapping ends
    Frames(2);
    audio->KillZapping();
    EXPECT_EQ(scene->routines().liveCount(), idle);

    audio->FadeInSound("IdleRev");
    Frames(3);
    // If the first fade were not ended here, two routines would climb on one sound and StopFade
    // could leave one of them running.
    audio->FadeInSound("IdleRev");  // takes over from the first
    Frames(3);
    audio->StopFade("IdleRev");
    Frames(1);
    EXPECT_EQ(scene->routines().liveCount(), idle);
    EXPECT_EQ(Volume("IdleRev"), 0.0f);
  }
}

// The three watches cover frames 1 to 31, 32 to 61 and 62 to 91, with one zap falling due in each
// later one. The tick at 61 is dropped but its rhythm is kept, which is why ticks come back at 91
// together with the zap.
TEST_F(AudioEffectsTest, TheVibeSwitchGatesTheTicksButNotTheZaps) {
  audio->Zapping();
  audio->ChangeZap(manager->beamDist);
  Timeline t = Watch(31);
  SetSwitch("vibe", 0);
  Timeline off = Watch(30);
  SetSwitch("vibe", 1);
  Timeline on = Watch(30);
  EXPECT_EQ(t.ticks, (Frames_{1, 31}));
  EXPECT_EQ(off.zaps, (Frames_{61}));
  EXPECT_TRUE(off.ticks.empty());
  EXPECT_EQ(on.zaps, (Frames_{91}));
  EXPECT_EQ(on.ticks, (Frames_{91}));
}

// No ChangeZap is made, so each style gets a zap in all three frames and the tick count alone
// shows what the style does. The kill at the end of a case lets the next one start anew.
TEST_F(AudioEffectsTest, OnlyVibeConfigZeroOrOneTicks) {
  const std::pair<std::int32_t, bool> styles[] = {{0, true}, {1, true}, {2, false}, {-1, false}, {7, false}};
  for (const auto& [style, ticks] : styles) {
    SCOPED_TRACE(style);
    manager->vibeConfig = style;
    audio->Zapping();
    const Timeline t = Watch(3);
    audio->KillZapping();
    EXPECT_EQ(t.zaps.size(), 3u);
    EXPECT_EQ(t.ticks.size(), ticks ? 3u : 0u);
  }
}

// ---------------------------------------------------------------------- rev

class RevTest : public AudioEffectsTest {
 protected:
  void SetUp() override {
    AudioEffectsTest::SetUp();
    // What brings the hums in is the scene's business; they must be looping.
    audio->PlayLoop("IdleRev");
    audio->PlayLoop("Rev2");
  }
};

// A fade climbs 0.01 a frame. After 10 + 1 frames the volume is 0.11; had the second call started
// the fade again it would be 0.01.
TEST_F(RevTest, RevChangeFadesIdleRevInOnceAndSilencesItWhenLow) {
  audio->RevChange(0.5f);
  EXPECT_TRUE(audio->isRevving);
  EXPECT_EQ(Volume("IdleRev"), 0.0f);
  Frames(10);
  audio->RevChange(0.5f);  // already revving: the climb goes on
  Frames(1);
  EXPECT_NEAR(Volume("IdleRev"), 0.11f, 1e-6f);

  audio->RevChange(0.05f);
  EXPECT_FALSE(audio->isRevving);
  EXPECT_EQ(Volume("IdleRev"), 0.0f);
  // Long enough for a fade that was not ended to lift the volume off 0 again.
  Frames(30);
  EXPECT_EQ(Volume("IdleRev"), 0.0f);
  EXPECT_TRUE(audio->IsPlaying("IdleRev"));
  EXPECT_EQ(Volume("Rev2"), 0.6f);
}

// The limit itself is low: 0.1 silences and 0.11 revs. Each level is tried from both states, since
// the call acts only when the level and isRevving disagree.
TEST_F(RevTest, APercentOfOneTenthOrLessCountsAsLow) {
  const std::pair<float, bool> levels[] = {{0.5f, true}, {0.11f, true}, {0.1f, false}, {0.05f, false}, {0.0f, false}};
  for (const auto& [percent, high] : levels) {
    SCOPED_TRACE(percent);
    // At rest: a high level fades in (from 0), a low one does nothing.
    audio->StopFade("IdleRev");  // ends a climb left by the case before
    audio->isRevving = false;
    // 0.6 is neither silence nor the start of a fade, so an untouched volume can be told from one
    // that was set to 0.
    Src("IdleRev").SetVolume(0.6f);
    audio->RevChange(percent);
    EXPECT_EQ(audio->isRevving, high);
    EXPECT_EQ(Volume("IdleRev"), high ? 0.0f : 0.6f);

    // Revving: a low level silences, a high one does nothing.
    audio->ResetRev();
    Src("IdleRev").SetVolume(0.6f);
    audio->RevChange(percent);
    EXPECT_EQ(audio->isRevving, high);
    EXPECT_EQ(Volume("IdleRev"), high ? 0.6f : 0.0f);
  }
}

// ResetRev sets the flag without starting a fade, so the hum stays at its bank volume of 0.6. A
// high level then finds it revving already, while a low one still silences it.
TEST_F(RevTest, ResetRevMakesTheNextHighLevelDoNothing) {
  audio->ResetRev();
  EXPECT_TRUE(audio->isRevving);
  EXPECT_EQ(Volume("IdleRev"), 0.6f);
  audio->RevChange(0.5f);
  Frames(10);
  EXPECT_EQ(Volume("IdleRev"), 0.6f);
  audio->RevChange(0.0f);
  EXPECT_EQ(Volume("IdleRev"), 0.0f);
  EXPECT_FALSE(audio->isRevving);
}

// Both calls read and write isRevving, so a rev begun by one is already under way for the other.
// "High" therefore leaves Rev2 at 0.6 here while IdleRev's climb reaches 20 * 0.01 = 0.2.
TEST_F(RevTest, RevChangeAndProcessRevShareOneRevState) {
  audio->RevChange(0.5f);
  Frames(20);
  audio->ProcessRev("High");  // already revving
  EXPECT_EQ(Volume("Rev2"), 0.6f);
  EXPECT_NEAR(Volume("IdleRev"), 0.2f, 1e-6f);

  // Leaving the high rev swaps the hums: Rev2 is cut to 0 and IdleRev starts its fade again from
  // 0.
  audio->ProcessRev("Med");
  EXPECT_FALSE(audio->isRevving);
  EXPECT_EQ(Volume("Rev2"), 0.0f);
  EXPECT_EQ(Volume("IdleRev"), 0.0f);  // fades in again from 0
  Frames(5);
  EXPECT_NEAR(Volume("IdleRev"), 0.05f, 1e-6f);

  audio->ProcessRev("Med");  // not revving: nothing
  audio->ProcessRev("Low");
  // Names are matched by case: "high" does not start a rev, where "High" below does.
  audio->ProcessRev("high");
  EXPECT_FALSE(audio->isRevving);
  EXPECT_EQ(Volume("Rev2"), 0.0f);

  audio->ProcessRev("High");
  EXPECT_TRUE(audio->isRevving);
  Frames(3);
  // Rev2 has climbed for 3 frames. IdleRev's own fade was not ended by "High", so it has had 5 + 3
  // frames and stands at 0.08.
  EXPECT_NEAR(Volume("Rev2"), 0.03f, 1e-6f);
  audio->RevChange(0.5f);  // revving: nothing
  EXPECT_NEAR(Volume("IdleRev"), 0.08f, 1e-6f);
  EXPECT_TRUE(audio->IsPlaying("IdleRev"));
  EXPECT_TRUE(audio->IsPlaying("Rev2"));
}

// The hums were started in SetUp with the switch still on. The rev only moves their volumes, so
// turning sfx off neither holds the climb to 0.5 nor the silencing back.
TEST_F(RevTest, TheRevEffectIsNotGatedBySfx) {
  SetSwitch("sfx", 0);
  audio->RevChange(1.0f);
  Frames(50);
  EXPECT_NEAR(Volume("IdleRev"), 0.5f, 1e-5f);
  audio->RevChange(0.0f);
  EXPECT_EQ(Volume("IdleRev"), 0.0f);
}

}  // namespace
}  // namespace fenceline::testing
