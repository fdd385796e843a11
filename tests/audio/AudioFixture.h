#pragma once
// A scene with the shared round state and a sound service over a small
// bank of silent clips whose lengths are known, played into the recording
// device. Frame 0 has run when a test begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "state/Manager.h"

namespace fenceline::testing {

class AudioTest : public ::testing::Test {
 protected:
  struct ClipSpec {
    const char* name;  // bank name
    const char* clip;  // clip name, as the device records it
    float seconds;
    float volume;
  };
  // "Click" twice: only the first may ever play.
  static constexpr ClipSpec kBank[] = {
      {"Walk", "walk", 0.5f, 0.5f},    {"Click", "click", 0.1f, 0.7f},  {"Win", "win", 1.0f, 0.8f},
      {"Zapping", "zap", 0.1f, 0.6f},  {"IdleRev", "idle", 1.0f, 0.6f}, {"Rev2", "rev2", 1.0f, 0.6f},
      {"Click", "click2", 0.1f, 0.4f},
  };

  platform::Services services;
  platform::RecordingAudioDevice* device = nullptr;
  std::unique_ptr<platform::Scene> scene;
  Manager* manager = nullptr;
  AudioManager* audio = nullptr;
  std::vector<std::string> audioRecords;

  void SetUp() override {
    auto d = std::make_unique<platform::RecordingAudioDevice>();
    device = d.get();
    services.audio = std::move(d);
    services.log.KeepLines(true);
    services.log.AddSink([this](std::string_view channel, std::string_view text) {
      if (channel == "AUDIO") audioRecords.emplace_back(text);
    });
    scene = std::make_unique<platform::Scene>(services);
    scene->Build([this](platform::Scene& s) {
      manager = &s.CreateObject("Manager").AddComponent<Manager>();
      audio = &AddService(s);
    });
    scene->RunFrame();
    services.log.ClearLines();
    audioRecords.clear();
  }

  static AudioManager& AddService(platform::Scene& s) {
    auto& am = s.CreateObject("AudioManager").AddComponent<AudioManager>();
    for (const ClipSpec& c : kBank) {
      auto clip = std::make_shared<platform::AudioClip>(
          c.clip, 1000, std::vector<float>(static_cast<std::size_t>(c.seconds * 1000.0f + 0.5f), 0.0f));
      Sound entry;
      entry.name = c.name;
      entry.clip = clip;
      entry.volume = c.volume;
      am.sounds.push_back(entry);
    }
    return am;
  }

  // The first bank entry with the name, and its source.
  Sound& Entry(const std::string& name) {
    return *std::find_if(audio->sounds.begin(), audio->sounds.end(), [&](const Sound& s) { return s.name == name; });
  }
  platform::AudioSource& Src(const std::string& name) { return *Entry(name).source; }

  int Plays(const std::string& clip) const { return device->CountPlays(clip); }
  void Frames(std::int64_t n) { scene->RunFrames(n); }
  void SetSwitch(const std::string& key, int value) { services.settings->SetInt(key, value); }
  std::vector<std::string> LogLines() const { return services.log.lines(); }
};

}  // namespace fenceline::testing
