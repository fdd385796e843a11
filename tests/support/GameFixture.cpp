#include "support/GameFixture.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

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
  sceneOptions.pack = options.pack;
  sceneOptions.level = options.level;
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
    // A drag event every 0.1 units, so that no wall position is skipped.
    const platform::Vec3 from = points[i - 1];
    const platform::Vec3 to = points[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / 0.1f)));
    for (int k = 1; k <= steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      scene_->RunFrame();
      scene_->DeliverPointer(platform::PointerKind::Drag, screen(from + (to - from) * t));
    }
  }
  scene_->DeliverPointer(platform::PointerKind::Up, screen(points.back()));
}

int HeadlessGame::CountLog(const std::string& line) const {
  return static_cast<int>(std::count(log().begin(), log().end(), line));
}

}  // namespace fenceline::testing
