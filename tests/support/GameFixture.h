#pragma once
// The headless game: the real game scene on memory settings, a recording
// audio device and recording haptics, stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace fenceline::testing {

class HeadlessGame {
 public:
  struct Options {
    std::uint64_t seed = 1;
    bool tutorial = false;
    std::string pack = "walls";  // the pack of levels (content/packs)
    int level = 0;               // the level of the pack the launch starts at
    // Runs on the fresh store before the scene is built (e.g. a key left
    // over from an earlier process).
    std::function<void(platform::SettingsStore&)> beforeLaunch;
    // Another store than the memory one (e.g. one that records writes).
    std::function<std::unique_ptr<platform::SettingsStore>()> makeStore;
  };

  HeadlessGame() : HeadlessGame(Options{}) {}
  explicit HeadlessGame(const Options& options);
  ~HeadlessGame();

  platform::Scene& scene() { return *scene_; }
  platform::Services& services() { return *services_; }
  platform::SettingsStore& store() { return *services_->settings; }
  platform::RecordingAudioDevice& audio() { return *audio_; }

  void RunFor(double seconds) { scene_->RunFor(seconds); }
  void RunFrames(std::int64_t n) { scene_->RunFrames(n); }
  double time() const { return scene_->clock().time(); }
  // Runs frames until the game clock reads at least `t` seconds.
  void RunUntil(double t) {
    while (scene_->clock().time() + 1e-9 < t) scene_->RunFrame();
  }

  // A swipe through world points on the board, one drag event a frame, as
  // a finger would give it; it lifts at the last point.
  void Swipe(const std::vector<platform::Vec3>& points);

  const std::vector<std::string>& log() const { return services_->log.lines(); }
  int CountLog(const std::string& line) const;
  bool HasLog(const std::string& line) const { return CountLog(line) > 0; }

  template <class T>
  T& Get(const std::string& objectName) {
    platform::Object* o = scene_->Find(objectName);
    EXPECT_NE(o, nullptr) << objectName;
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (c == nullptr) {
      ADD_FAILURE() << "no such component on " << objectName;
      std::abort();
    }
    return *c;
  }

 private:
  std::unique_ptr<platform::Services> services_;
  platform::RecordingAudioDevice* audio_ = nullptr;
  std::unique_ptr<platform::Scene> scene_;
};

}  // namespace fenceline::testing
