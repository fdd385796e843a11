// The sound service's playback: restart and pop, one-shots, the loop flag,
// delayed and interval plays, the "sfx" gate, fades, name lookup and the
// one live copy.
#include <functional>
#include <limits>

#include "audio/AudioFixture.h"

namespace fenceline::testing {
namespace {

using Op = std::function<void(AudioManager&)>;

// ---------------------------------------------------------------- Play, PlayPop

TEST_F(AudioTest, PlayRestartsWherePlayPopLeavesAPlayingSoundAlone) {
  // The clip lasts one second, which is 60 frames; the counts in this test are measured against
  // that.
  audio->Play("Win");
  Frames(20);
  ASSERT_TRUE(audio->IsPlaying("Win"));
  audio->Play("Win");
  EXPECT_EQ(Plays("win"), 2);
  // The last call is the new Play, so the one before it has to be the Stop of the old voice.
  EXPECT_EQ(device->calls.end()[-2].op, "Stop");  // the first voice gave way to the restart
  // A full clip's length from the restart, not from the first play.
  Frames(58);
  // 78 frames after the first play but only 58 after the second, so the sound is alive only
  // because the restart began the clip again.
  EXPECT_TRUE(audio->IsPlaying("Win"));

  audio->PlayPop("Win");
  EXPECT_EQ(Plays("win"), 2);

  // 58 + 3 = 61 frames, just past the end. PlayPop now finds the sound silent and starts it.
  Frames(3);
  ASSERT_FALSE(audio->IsPlaying("Win"));
  audio->PlayPop("Win");
  EXPECT_EQ(Plays("win"), 3);
  EXPECT_TRUE(audio->IsPlaying("Win"));

  audio->Stop("Win");
  EXPECT_FALSE(audio->IsPlaying("Win"));
  // A stopped sound counts as not playing, so PlayPop need not wait for the clip's length to pass.
  audio->PlayPop("Win");
  EXPECT_EQ(Plays("win"), 4);
}

// ------------------------------------------------------------------ PlayOneShot

TEST_F(AudioTest, OneShotsOverlapEachOtherAndALoopUnderThem) {
  // One source carries the loop and the one-shots at once. The device counts 3 plays: the loop and
  // two one-shots.
  audio->PlayLoop("Walk");
  Frames(6);
  audio->PlayOneShot("Walk");
  audio->PlayOneShot("Walk");
  EXPECT_EQ(Plays("walk"), 3);
  EXPECT_EQ(Src("Walk").activeOneShots(), 2);
  EXPECT_TRUE(Src("Walk").isPlayingClip());
  EXPECT_TRUE(Src("Walk").loop());

  Frames(31);  // past the one-shots' half second
  EXPECT_EQ(Src("Walk").activeOneShots(), 0);
  EXPECT_TRUE(Src("Walk").isPlayingClip());
  // The loop has gone round by now, and a lap is not a new play on the device.
  EXPECT_EQ(Plays("walk"), 3);
}

// The other half of the loop test above: with no PlayLoop before it, a one-shot must not turn
// looping on, so the sound is over after 31 frames.
TEST_F(AudioTest, AOneShotLeavesTheLoopFlagOff) {
  audio->PlayOneShot("Walk");
  EXPECT_FALSE(Src("Walk").loop());
  Frames(31);
  EXPECT_FALSE(audio->IsPlaying("Walk"));
}

// --------------------------------------------------------------- the loop flag

TEST_F(AudioTest, TheLoopFlagStaysOnAfterPlayLoop) {
  // Neither Stop nor Play clears the flag, so a sound looped once goes on looping when it is next
  // started with Play. A caller that wants it to end by itself has to get the flag changed, as a
  // delayed play does.
  audio->PlayLoop("Walk");
  Frames(10);
  audio->Stop("Walk");
  EXPECT_FALSE(audio->IsPlaying("Walk"));

  audio->Play("Walk");
  Frames(120);  // four laps of the half-second clip
  EXPECT_TRUE(audio->IsPlaying("Walk"));
  EXPECT_TRUE(Src("Walk").loop());
}

// One way to ask for a delayed play, and whether the sound should loop once it has started.
struct DelayCase {
  const char* what;
  Op op;
  bool loops;
};

// Half a second is 30 frames: nothing may happen for 29, neither the play nor the change of the
// flag, and both come in the 30th. Setting the flag at the time of the call would alter a sound
// that is still playing.
TEST_F(AudioTest, DelayedPlaysWaitThenSetTheLoopFlag) {
  const DelayCase cases[] = {
      {"PlayDelay(name, del)", [](AudioManager& a) { a.PlayDelay("Walk", 0.5f); }, false},
      {"PlayDelay(name, del, false)", [](AudioManager& a) { a.PlayDelay("Walk", 0.5f, false); }, false},
      {"PlayDelay(name, del, true)", [](AudioManager& a) { a.PlayDelay("Walk", 0.5f, true); }, true},
      {"PlayLoopDelay(name, del)", [](AudioManager& a) { a.PlayLoopDelay("Walk", 0.5f); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Start from the opposite flag so that the delayed play has to change it.
    Src("Walk").SetLoop(!c.loops);
    // The scene is shared by all cases, so plays are counted from here and not from zero.
    const int before = Plays("walk");

    c.op(*audio);
    Frames(29);
    EXPECT_EQ(Plays("walk"), before);
    EXPECT_EQ(Src("Walk").loop(), !c.loops);
    Frames(1);
    EXPECT_EQ(Plays("walk"), before + 1);
    EXPECT_EQ(Src("Walk").loop(), c.loops);
    // The clip is 30 frames long, so after 60 only a looping sound can still be heard.
    Frames(60);  // past the clip's end
    EXPECT_EQ(audio->IsPlaying("Walk"), c.loops);
    // Ends the looping cases, so that the next one starts from silence.
    audio->Stop("Walk");
  }
}

// --------------------------------------------------------------- PlayInterval

TEST_F(AudioTest, IntervalSlotsBelongToTheirIdAndFreeThemselves) {
  // A slot is taken for 2 seconds, or 120 frames, by the first play on its id, and further calls
  // on it are dropped, not queued. Slot 0 is taken at frame 0 and is free at 120; slot 1, taken at
  // 60, is still held then.
  audio->PlayInterval("Click", 2.0f, 0);
  audio->PlayInterval("Click", 2.0f, 0);
  EXPECT_EQ(Plays("click"), 1);
  EXPECT_TRUE(audio->intervalBools[0]);

  Frames(60);
  audio->PlayInterval("Click", 2.0f, 1);  // another slot is not limited
  EXPECT_EQ(Plays("click"), 2);
  audio->PlayInterval("Win", 2.0f, 0);  // another name on a taken slot is
  EXPECT_EQ(Plays("win"), 0);

  // One frame short of the two seconds. The refused call must not lengthen the wait either, or the
  // slot would not be free in the next frame.
  Frames(59);
  audio->PlayInterval("Click", 2.0f, 0);
  EXPECT_EQ(Plays("click"), 2);
  Frames(1);  // two seconds after the slot was taken
  EXPECT_FALSE(audio->intervalBools[0]);
  EXPECT_TRUE(audio->intervalBools[1]);
  audio->PlayInterval("Click", 2.0f, 0);
  EXPECT_EQ(Plays("click"), 3);
  // The bank's second "Click" entry stays unused here too.
  EXPECT_EQ(Plays("click2"), 0);
}

// A delay longer than any run never comes; one that is no length at all
// (NaN, like zero) comes in the next frame.
TEST_F(AudioTest, EndlessDelaysNeverComeAndANaNDelayWaitsOneFrame) {
  // Infinity and a finite number of seconds far too large for a 64-bit count of frames. Turning
  // either into a frame number without a check could wrap round and make the delay come at once.
  const float endless[] = {std::numeric_limits<float>::infinity(), 1e30f};
  for (std::size_t i = 0; i < std::size(endless); ++i) {
    SCOPED_TRACE(endless[i]);
    audio->PlayDelay("Win", endless[i]);
    // The interval's sound plays at the call and only the freeing of its slot is delayed. That is
    // why two clicks are counted below, one for each slot, while both slots stay taken.
    audio->PlayInterval("Click", endless[i], static_cast<std::int32_t>(i));
  }
  Frames(600);
  EXPECT_EQ(Plays("win"), 0);
  EXPECT_EQ(Plays("click"), 2);
  EXPECT_TRUE(audio->intervalBools[0]);
  EXPECT_TRUE(audio->intervalBools[1]);

  // Every comparison with NaN is false, so a plain test for a delay above zero treats it as no
  // wait at all.
  audio->PlayDelay("Walk", std::numeric_limits<float>::quiet_NaN());
  audio->PlayInterval("Click", std::numeric_limits<float>::quiet_NaN(), 2);
  Frames(1);
  EXPECT_EQ(Plays("walk"), 1);
  EXPECT_FALSE(audio->intervalBools[2]);
}

// -1 lies below the slots and 5 is the first id past the last one. The id is checked before the
// play, so nothing sounds, and the log line has to contain the number that was refused.
TEST_F(AudioTest, AnIntervalIdOutsideTheSlotsPlaysNothingAndSaysSoOnce) {
  for (const std::int32_t id : {-1, 5, 1000}) {
    SCOPED_TRACE(id);
    services.log.ClearLines();
    audio->PlayInterval("Click", 2.0f, id);
    EXPECT_EQ(Plays("click"), 0);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find(std::to_string(id)), std::string::npos) << LogLines()[0];
  }
  for (bool slot : audio->intervalBools) EXPECT_FALSE(slot);
}

// -------------------------------------------------------------- the "sfx" gate

TEST_F(AudioTest, TheSfxSwitchOffStopsEveryStartOfASound) {
  // Each operation that can start a sound, with delays short enough to come due within the 12
  // frames run after it. Something added to the service that starts sounds belongs in this list.
  const std::pair<const char*, Op> gated[] = {
      {"Play", [](AudioManager& a) { a.Play("Win"); }},
      {"PlayOneShot", [](AudioManager& a) { a.PlayOneShot("Win"); }},
      {"PlayLoop", [](AudioManager& a) { a.PlayLoop("Win"); }},
      {"PlayPop", [](AudioManager& a) { a.PlayPop("Win"); }},
      {"PlayDelay", [](AudioManager& a) { a.PlayDelay("Win", 0.1f); }},
      {"PlayDelay loop", [](AudioManager& a) { a.PlayDelay("Win", 0.1f, true); }},
      {"PlayLoopDelay", [](AudioManager& a) { a.PlayLoopDelay("Win", 0.1f); }},
      {"PlayInterval", [](AudioManager& a) { a.PlayInterval("Win", 0.1f, 2); }},
      {"Zapping", [](AudioManager& a) { a.Zapping(); }},
  };
  // 1 is on; any other value, or no key at all, is off.
  const std::optional<int> offValues[] = {0, 2, -1, std::nullopt};
  const std::size_t routinesBefore = scene->routines().liveCount();
  for (const auto& value : offValues) {
    if (value) {
      SetSwitch("sfx", *value);
    } else {
      // Clears every key, not just this one. It is the last value of the list, so no later case
      // misses a setting.
      services.settings->DeleteAll();
    }
    for (const auto& [what, op] : gated) {
      SCOPED_TRACE(std::string(what) + " with sfx " + (value ? std::to_string(*value) : "absent"));
      op(*audio);
      // Checked before any frame runs: a refused call may not even start its timer. A play held
      // back only when it came due would still have left a routine here.
      EXPECT_EQ(scene->routines().liveCount(), routinesBefore);
      Frames(12);
      // The calls are not cleared between cases, so this holds for everything tried so far.
      EXPECT_EQ(device->calls.size(), 0u);
      EXPECT_FALSE(audio->intervalBools[2]);
      EXPECT_FALSE(audio->isZapping);
    }
  }
}

// The switch holds back new sounds only. One that is already playing can still be asked about,
// silenced, faded in and stopped, or turning sfx off would leave a loop that nobody could end.
TEST_F(AudioTest, WithSfxOffStopIsPlayingAndTheFadesStillWork) {
  audio->PlayLoop("Walk");
  SetSwitch("sfx", 0);
  EXPECT_TRUE(audio->IsPlaying("Walk"));
  audio->StopFade("Walk");
  EXPECT_EQ(Src("Walk").volume(), 0.0f);
  audio->FadeInSound("Walk");
  Frames(10);
  EXPECT_NEAR(Src("Walk").volume(), 0.1f, 1e-6f);
  audio->Stop("Walk");
  EXPECT_FALSE(audio->IsPlaying("Walk"));
}

// The switch is read when the play is asked for and not again when it comes due. The delay ends in
// frame 30 and the slot's 0.2 seconds in frame 12, both after the switch went off.
TEST_F(AudioTest, ADelayedPlayAskedForWithSfxOnPlaysAfterTheSwitchTurnsOff) {
  audio->PlayDelay("Win", 0.5f);
  audio->PlayInterval("Click", 0.2f, 3);
  SetSwitch("sfx", 0);
  Frames(30);
  EXPECT_EQ(Plays("win"), 1);
  EXPECT_FALSE(audio->intervalBools[3]);  // its timer frees the slot all the same
}

// ------------------------------------------------------------------ the fades

TEST_F(AudioTest, FadeInSetsOneHundredAndOneVolumesOneAFrameAndNeverPlays) {
  audio->FadeInSound("Win");
  // Starts with the volume straight after the call, so that seen[i] is the volume after i frames.
  std::vector<float> seen{Src("Win").volume()};
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    seen.push_back(Src("Win").volume());
    // The bank entry and its source are moved together; code that reads either one gets the same
    // volume.
    ASSERT_EQ(Entry("Win").volume, Src("Win").volume());
  }
  EXPECT_EQ(seen[0], 0.0f);  // already in the frame of the call
  int rises = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    if (seen[i] > seen[i - 1]) {
      ++rises;
      // With one rise in each frame from the first, the number of rises equals the frame number. A
      // frame without a rise in mid-climb would put the next one out of step.
      EXPECT_EQ(static_cast<int>(i), rises) << "the climb paused at frame " << i;
    } else {
      EXPECT_EQ(seen[i], seen[i - 1]);
    }
  }
  EXPECT_EQ(rises, 100);  // 0 first, then 100 more
  // The sum of a hundred float steps of 0.01, which ends just short of 1 through rounding. The
  // fade counts its steps and does not set a final 1.
  EXPECT_NEAR(seen.back(), 0.9999993f, 2e-7f);
  EXPECT_LT(seen.back(), 1.0f);
  EXPECT_FALSE(audio->IsPlaying("Win"));
  EXPECT_EQ(Plays("win"), 0);
}

TEST_F(AudioTest, StopFadeSilencesAtOnceAndKeepsPlaying) {
  audio->PlayLoop("Walk");
  Frames(5);
  audio->StopFade("Walk");
  EXPECT_EQ(Src("Walk").volume(), 0.0f);
  EXPECT_EQ(Entry("Walk").volume, 0.0f);
  // The silence must reach the voice that is already playing, so the last thing the device hears
  // is the new volume and not a Stop.
  EXPECT_EQ(device->calls.back().op, "SetVolume");
  EXPECT_EQ(device->calls.back().value, 0.0f);
  Frames(90);
  EXPECT_TRUE(audio->IsPlaying("Walk"));
  EXPECT_EQ(Src("Walk").volume(), 0.0f);
}

// The climb has reached 0.3 when it is stopped. A fade left running would lift the volume again in
// one of the next 90 frames.
TEST_F(AudioTest, StopFadeEndsAFadeInStillClimbing) {
  audio->PlayLoop("Walk");
  audio->FadeInSound("Walk");
  Frames(30);
  audio->StopFade("Walk");
  Frames(90);
  EXPECT_EQ(Src("Walk").volume(), 0.0f);
  EXPECT_TRUE(audio->IsPlaying("Walk"));
}

// -------------------------------------------------------------- name lookup

TEST_F(AudioTest, OfTwoEntriesWithOneNameOnlyTheFirstIsUsed) {
  // Lookup takes the first entry in bank order. The second keeps its volume of 0.4 and stays
  // silent, though the fade changes the first one's.
  audio->Play("Click");
  audio->PlayOneShot("Click");
  audio->PlayLoop("Click");
  audio->FadeInSound("Click");
  Frames(5);
  EXPECT_EQ(Plays("click"), 3);
  EXPECT_EQ(Plays("click2"), 0);
  EXPECT_EQ(audio->sounds.back().volume, 0.4f);
  EXPECT_EQ(audio->sounds.back().source->volume(), 0.4f);
  EXPECT_FALSE(audio->sounds.back().source->isPlaying());
}

TEST_F(AudioTest, ANameNotInTheBankPlaysNothingAndIsNamedInOneLogLine) {
  // The last row asks for "win", which is a clip's name but not an entry's: the entry is "Win",
  // and lookup is by entry name with case counted.
  const std::pair<const char*, Op> ops[] = {
      {"Play", [](AudioManager& a) { a.Play("Missing"); }},
      {"PlayOneShot", [](AudioManager& a) { a.PlayOneShot("Missing"); }},
      {"PlayLoop", [](AudioManager& a) { a.PlayLoop("Missing"); }},
      {"PlayPop", [](AudioManager& a) { a.PlayPop("Missing"); }},
      {"PlayDelay", [](AudioManager& a) { a.PlayDelay("Missing", 0.1f, true); }},
      {"PlayInterval", [](AudioManager& a) { a.PlayInterval("Missing", 0.1f, 4); }},
      {"Stop", [](AudioManager& a) { a.Stop("Missing"); }},
      {"IsPlaying", [](AudioManager& a) { EXPECT_FALSE(a.IsPlaying("Missing")); }},
      {"FadeInSound", [](AudioManager& a) { a.FadeInSound("Missing"); }},
      {"StopFade", [](AudioManager& a) { a.StopFade("Missing"); }},
      {"lowercase", [](AudioManager& a) { a.Play("win"); }},
  };
  for (const auto& [what, op] : ops) {
    SCOPED_TRACE(what);
    services.log.ClearLines();
    op(*audio);
    // 10 frames pass the delays of 0.1 seconds, so a delayed play that complained once at the call
    // and again when due would give two lines and fail.
    Frames(10);
    EXPECT_TRUE(device->calls.empty());
    ASSERT_EQ(LogLines().size(), 1u);
    const std::string named = std::string(what) == "lowercase" ? "\"win\"" : "\"Missing\"";
    EXPECT_NE(LogLines()[0].find(named), std::string::npos) << LogLines()[0];
  }
}

// ---------------------------------------------------------- the one live copy

TEST_F(AudioTest, ASecondServiceRemovesItselfAndTheFirstPlaysOn) {
  // Leaves a loop, a delayed play and a taken slot under way, each of which has to outlive the
  // change of contents.
  audio->PlayLoop("Walk");
  audio->PlayDelay("Win", 1.0f);
  audio->PlayInterval("Click", 1.0f, 0);
  platform::Ref<AudioManager> second;
  // Builds a second service as a scene loaded again would. The first is kept for the process, so
  // both exist for a moment.
  scene->ReplaceContents([&](platform::Scene& s) { second = &AddService(s); });
  // The first stays the instance even before a frame has run, so nobody can pick up the copy that
  // is about to go.
  EXPECT_EQ(AudioManager::instance.get(), audio);
  Frames(1);
  // The reference turns empty once its object is gone, which takes until the end of the frame.
  EXPECT_FALSE(second);
  EXPECT_EQ(scene->Find("AudioManager"), &audio->object());
  EXPECT_EQ(AudioManager::instance.get(), audio);

  // 1 + 59 = 60 frames, the full second both timers were given. They count from before the change,
  // so it neither ended nor restarted them.
  Frames(59);  // the delayed play and the slot timer started before the reload
  EXPECT_EQ(Plays("win"), 1);
  EXPECT_FALSE(audio->intervalBools[0]);
  EXPECT_TRUE(audio->IsPlaying("Walk"));
}

TEST_F(AudioTest, EverySoundGetsASourceWithItsVolumeAndPitchLoopOff) {
  ASSERT_EQ(audio->sounds.size(), std::size(kBank));
  for (std::size_t i = 0; i < audio->sounds.size(); ++i) {
    const Sound& s = audio->sounds[i];
    SCOPED_TRACE(kBank[i].clip);
    ASSERT_TRUE(s.source);
    EXPECT_EQ(s.source->clip, s.clip);
    EXPECT_EQ(s.source->volume(), kBank[i].volume);
    EXPECT_EQ(s.source->pitch(), 1.0f);
    EXPECT_FALSE(s.source->loop());
    EXPECT_FALSE(s.source->isPlaying());
    // No two entries share a source, not even the two named "Click"; a shared one would let one
    // entry's volume or loop flag change the other's.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(audio->sounds[j].source.get(), s.source.get());
  }
  // What lets the service and its playing sounds survive a change of scene contents.
  EXPECT_TRUE(audio->object().keptForProcess());
}

// --------------------------------------------------------------- the trace

TEST_F(AudioTest, EveryOperationWritesOneAudioRecord) {
  // The text is the operation's name and its arguments as given: 1.0 is written as 1, and the loop
  // argument appears only when the caller passed it. Operations built on one another still write
  // just the record of the one that was called.
  const std::pair<Op, const char*> ops[] = {
      {[](AudioManager& a) { a.Play("Win"); }, "Play Win"},
      {[](AudioManager& a) { a.PlayOneShot("Click"); }, "PlayOneShot Click"},
      {[](AudioManager& a) { a.PlayLoop("Walk"); }, "PlayLoop Walk"},
      {[](AudioManager& a) { a.PlayPop("Win"); }, "PlayPop Win"},
      {[](AudioManager& a) { a.PlayDelay("Win", 1.0f, false); }, "PlayDelay Win 1 false"},
      {[](AudioManager& a) { a.PlayDelay("Win", 0.5f); }, "PlayDelay Win 0.5"},
      {[](AudioManager& a) { a.PlayLoopDelay("Win", 0.5f); }, "PlayLoopDelay Win 0.5"},
      {[](AudioManager& a) { a.PlayInterval("Click", 2.0f, 1); }, "PlayInterval Click 2 1"},
      {[](AudioManager& a) { a.Stop("Walk"); }, "Stop Walk"},
      {[](AudioManager& a) { a.IsPlaying("Walk"); }, "IsPlaying Walk"},
      {[](AudioManager& a) { a.StopFade("Rev2"); }, "StopFade Rev2"},
      {[](AudioManager& a) { a.FadeInSound("Rev2"); }, "FadeInSound Rev2"},
      {[](AudioManager& a) { a.Zapping(); }, "Zapping"},
      {[](AudioManager& a) { a.ChangeZap(7.5f); }, "ChangeZap 7.5"},
      {[](AudioManager& a) { a.KillZapping(); }, "KillZapping"},
      {[](AudioManager& a) { a.ResetRev(); }, "ResetRev"},
  };
  for (const auto& [op, text] : ops) {
    audioRecords.clear();
    op(*audio);
    // The frame lets started routines act, so a zap or fade step that wrote a record of its own
    // would be counted. The whole list takes 16 frames, too few for the half-second play to come
    // due.
    Frames(1);
    ASSERT_EQ(audioRecords.size(), 1u) << text;
    EXPECT_EQ(audioRecords[0], text);
  }
}

// The window readies the bank a clip a frame while the game starts, so that
// no sound is made in the middle of a round. Each entry is handed to the
// device once, in bank order, a shared name included, with no record
// written and nothing played; then it is done for good.
TEST_F(AudioTest, PrepareNextClipReadiesEveryClipOnceAndThenStops) {
  std::vector<std::string> prepared;
  int calls = 0;
  while (true) {
    ++calls;
    // The result says whether clips are left, not whether this call readied one: the call that
    // readies the last clip already returns false.
    const bool more = audio->PrepareNextClip();
    if (!more) break;
    // Turns a service that keeps saying there is more into a failure instead of a hang.
    ASSERT_LT(calls, 100) << "never finishes";
  }
  for (const auto& c : device->calls) {
    EXPECT_EQ(c.op, "Prepare");
    prepared.push_back(c.clip);
  }
  std::vector<std::string> bank;
  for (const ClipSpec& c : kBank) bank.emplace_back(c.clip);
  // Compared by clip name, so "click" and "click2" both have to be there although play by name
  // reaches only the first.
  EXPECT_EQ(prepared, bank);
  // One call per clip, 7 for this bank, with no empty call at the end to learn that it is done.
  EXPECT_EQ(calls, static_cast<int>(std::size(kBank)));
  EXPECT_TRUE(audioRecords.empty());
  EXPECT_FALSE(audio->PrepareNextClip());
  EXPECT_EQ(device->calls.size(), std::size(kBank));
}

}  // namespace
}  // namespace fenceline::testing
