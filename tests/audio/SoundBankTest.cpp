// The bank the game ships: every sound the game plays, with synthesised
// clips that are sound (finite, in range, no clicks) and in character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "app/Dump.h"
#include "app/Session.h"
#include "audio/AudioManager.h"
#include "content/SoundBank.h"

namespace fenceline {
namespace {

// Every name a caller in the game plays.
const char* const kGameSounds[] = {"Walk",       "Click",      "PreBoom", "Connected", "ActualBoom", "AddFence",
                                   "SelectPath", "ExtraMoves", "Arrow",   "Spike",     "CellBreak",  "Flip",
                                   "Win",        "Fail",       "Zapping", "IdleRev",   "Rev2"};
const std::set<std::string> kLoops = {"Walk", "IdleRev", "Rev2"};

const Sound* Find(const std::vector<Sound>& bank, const std::string& name) {
  const auto it = std::find_if(bank.begin(), bank.end(), [&](const Sound& s) { return s.name == name; });
  return it == bank.end() ? nullptr : &*it;
}

// Zero crossings a second over [from, to) seconds: a rough pitch.
double Crossings(const platform::AudioClip& c, double from, double to) {
  const auto a = static_cast<std::size_t>(from * c.sampleRate);
  const auto b = std::min(c.samples().size(), static_cast<std::size_t>(to * c.sampleRate));
  int n = 0;
  for (std::size_t i = a + 1; i < b; ++i) n += (c.samples()[i - 1] < 0.0f) != (c.samples()[i] < 0.0f);
  return n / (to - from) / 2.0;
}

TEST(SoundBank, HoldsEverySoundTheGamePlaysOnceEach) {
  const auto& bank = content::SoundBankEntries();
  for (const char* name : kGameSounds) EXPECT_NE(Find(bank, name), nullptr) << name;
  std::set<std::string> names;
  for (const Sound& s : bank) EXPECT_TRUE(names.insert(s.name).second) << "twice: " << s.name;
}

TEST(SoundBank, EveryClipIsFiniteInRangeAndEndsWithoutAClick) {
  for (const Sound& s : content::SoundBankEntries()) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(s.clip);
    const auto& x = s.clip->samples();
    ASSERT_GT(x.size(), 100u);
    EXPECT_EQ(s.clip->name, s.name);
    EXPECT_GE(s.volume, 0.0f);
    EXPECT_LE(s.volume, 1.0f);
    EXPECT_GE(s.pitch, 0.1f);
    EXPECT_LE(s.pitch, 3.0f);
    float peak = 0.0f;
    float steepest = 0.0f;
    for (std::size_t i = 0; i < x.size(); ++i) {
      ASSERT_TRUE(std::isfinite(x[i])) << "sample " << i;
      peak = std::max(peak, std::abs(x[i]));
      if (i > 0) steepest = std::max(steepest, std::abs(x[i] - x[i - 1]));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::abs(x.front()), 0.01f);
    if (kLoops.count(s.name)) {
      // The lap joins its own start no harder than any step inside it.
      EXPECT_LE(std::abs(x.front() - x.back()), 1.5f * steepest);
    } else {
      EXPECT_LT(std::abs(x.back()), 1e-3f) << "cut off before it died away";
    }
  }
}

TEST(SoundBank, SynthesisIsTheSameEveryTime) {
  const auto a = content::SynthesiseBank();
  const auto b = content::SynthesiseBank();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].clip->samples(), b[i].clip->samples()) << a[i].name;
}

TEST(SoundBank, ClipsHaveTheirCharacter) {
  const auto& bank = content::SoundBankEntries();
  const auto clip = [&](const char* n) -> const platform::AudioClip& { return *Find(bank, n)->clip; };
  // The fuse hisses high; the burst is low.
  EXPECT_GT(Crossings(clip("PreBoom"), 0.1, 0.5), 20.0 * Crossings(clip("ActualBoom"), 0.1, 0.5));
  // The chime rises an octave; the buzz falls.
  EXPECT_GT(Crossings(clip("Win"), 0.4, 0.6), 1.6 * Crossings(clip("Win"), 0.0, 0.1));
  EXPECT_LT(Crossings(clip("Fail"), 0.5, 0.7), 0.8 * Crossings(clip("Fail"), 0.0, 0.15));
  // The knock is short.
  EXPECT_LT(clip("AddFence").length(), 0.25);
  // Zaps may come every frame; each must be brief.
  EXPECT_LT(clip("Zapping").length(), 0.2);
}

// Without a device that sounds (headless, tests), nothing is synthesised:
// every sound of a fresh bank played, as a sound and as a one-shot, on the
// silent device and on the recording one, sounds for exactly its clip's
// length, and each clip still holds no more than that length.
TEST(SoundBank, PlayingWithoutASoundingDeviceSynthesisesNothing) {
  const auto made = content::SynthesiseBank();
  for (const bool recording : {false, true}) {
    SCOPED_TRACE(recording ? "recording device" : "silent device");
    platform::Services services;
    if (recording) services.audio = std::make_unique<platform::RecordingAudioDevice>();
    services.settings->SetInt("sfx", 1);
    platform::Scene scene(services);
    AudioManager* am = nullptr;
    scene.Build([&am](platform::Scene& s) {
      am = &s.CreateObject("AudioManager").AddComponent<AudioManager>();
      am->sounds = content::NewSoundBank();
    });
    ASSERT_EQ(am->sounds.size(), made.size());
    for (const Sound& s : am->sounds) {
      am->Play(s.name);
      am->PlayOneShot(s.name);
    }
    scene.RunFrame();
    for (std::size_t i = 0; i < made.size(); ++i) {
      const Sound& s = am->sounds[i];
      EXPECT_TRUE(am->IsPlaying(s.name)) << s.name;
      EXPECT_EQ(s.clip->frames(), made[i].clip->samples().size()) << s.name;
    }
    scene.RunFor(1.5);  // past the longest clip that does not loop
    for (const Sound& s : am->sounds) {
      EXPECT_EQ(am->IsPlaying(s.name), s.source->loop()) << s.name;
      EXPECT_FALSE(s.clip->built()) << s.name;
    }
  }
}

TEST(SoundBank, AddAudioManagerGivesTheSceneAServiceOverTheBank) {
  platform::Services services;
  platform::Scene scene(services);
  scene.Build([](platform::Scene& s) { content::AddAudioManager(s); });
  platform::Object* o = scene.Find("AudioManager");
  ASSERT_NE(o, nullptr);
  auto* am = o->GetComponent<AudioManager>();
  ASSERT_NE(am, nullptr);
  EXPECT_EQ(AudioManager::instance.get(), am);
  ASSERT_EQ(am->sounds.size(), content::SoundBankEntries().size());
  for (const Sound& s : am->sounds) {
    ASSERT_TRUE(s.source) << s.name;
    EXPECT_EQ(s.source->clip, s.clip);
    EXPECT_EQ(s.source->volume(), s.volume);
  }
}

TEST(SoundBank, TheStateDumpListsTheSoundsPlayingInBankOrder) {
  std::ostringstream warnings;
  LaunchOptions options;
  options.headless = true;
  Session session(options, warnings);
  session.Start();
  ASSERT_TRUE(AudioManager::instance);
  EXPECT_EQ(DumpState(session)["playing"], nlohmann::ordered_json::array());
  session.services().settings->SetInt("sfx", 1);
  AudioManager::instance->Play("Win");
  AudioManager::instance->PlayLoop("Walk");
  EXPECT_EQ(DumpState(session)["playing"], (nlohmann::ordered_json{"Walk", "Win"}));
  session.scene().RunFor(1.5);
  const auto playing = DumpState(session)["playing"];
  EXPECT_NE(std::find(playing.begin(), playing.end(), "Walk"), playing.end());
  EXPECT_EQ(std::find(playing.begin(), playing.end(), "Win"), playing.end());
}

}  // namespace
}  // namespace fenceline
