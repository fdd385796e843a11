#include "support/GameFixture.h"

#include <algorithm>

namespace fenceline::testing {

HeadlessGame::HeadlessGame(const Options& options) : services_(std::make_unique<platform::Services>()) {
  services_->random.Seed(options.seed);
  services_->log.KeepLines(true);
  auto audio = std::make_unique<platform::RecordingAudioDevice>();
  audio_ = audio.get();
  services_->audio = std::move(audio);
  if (options.beforeLaunch) options.beforeLaunch(*services_->settings);
  scene_ = std::make_unique<platform::Scene>(*services_);
  content::GameSceneOptions sceneOptions;
  sceneOptions.tutorial = options.tutorial;
  content::BuildGameScene(*scene_, sceneOptions);
}

HeadlessGame::~HeadlessGame() { scene_.reset(); }

int HeadlessGame::CountLog(const std::string& line) const {
  return static_cast<int>(std::count(log().begin(), log().end(), line));
}

}  // namespace fenceline::testing
