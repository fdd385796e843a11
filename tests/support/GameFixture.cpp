#include "support/GameFixture.h"

#include <algorithm>

#include "platform/Camera.h"

namespace fenceline::testing {

HeadlessGame::HeadlessGame(const Options& options) : services_(std::make_unique<platform::Services>()) {
  services_->random.Seed(options.seed);
  services_->log.KeepLines(true);
  auto audio = std::make_unique<platform::RecordingAudioDevice>();
  audio_ = audio.get();
  services_->audio = std::move(audio);
  if (options.makeStore) services_->settings = options.makeStore();
  if (options.beforeLaunch) options.beforeLaunch(*services_->settings);
  scene_ = std::make_unique<platform::Scene>(*services_);
  content::GameSceneOptions sceneOptions;
  sceneOptions.tutorial = options.tutorial;
  content::BuildGameScene(*scene_, sceneOptions);
}

HeadlessGame::~HeadlessGame() { scene_.reset(); }

void HeadlessGame::Swipe(const std::vector<platform::Vec3>& points) {
  const platform::Camera& cam = *scene_->mainCamera();
  auto screen = [&](platform::Vec3 p) {
    const platform::Vec3 s = cam.WorldToScreenPoint(p);
    return platform::Vec2{s.x, s.y};
  };
  scene_->DeliverPointer(platform::PointerKind::Down, screen(points.front()));
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Several events between points, so that no wall position is skipped.
    constexpr int kSteps = 4;
    for (int k = 1; k <= kSteps; ++k) {
      const float t = static_cast<float>(k) / kSteps;
      scene_->RunFrame();
      scene_->DeliverPointer(platform::PointerKind::Drag, screen(points[i - 1] + (points[i] - points[i - 1]) * t));
    }
  }
  scene_->DeliverPointer(platform::PointerKind::Up, screen(points.back()));
}

int HeadlessGame::CountLog(const std::string& line) const {
  return static_cast<int>(std::count(log().begin(), log().end(), line));
}

}  // namespace fenceline::testing
