/*
 * Assembles the services a game needs, builds the real scene on them, and then acts as the player
 * by turning world points into pointer events. The order of construction matters: the store is
 * chosen, then pre-filled by beforeLaunch, and the scene is built last, on services that are
 * already seeded and logging.
 */
#include "support/GameFixture.h"

#include <algorithm>

#include "platform/Camera.h"
#include "solver/SwipePath.h"

namespace fenceline::testing {

HeadlessGame::HeadlessGame(const Options& options) : services_(std::make_unique<platform::Services>()) {
  services_->random.Seed(options.seed);
  services_->log.KeepLines(true);
  auto audio = std::make_unique<platform::RecordingAudioDevice>();
  // Ownership moves into the services two lines down, so this raw pointer stays good as long as
  // they hold the device.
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
  // A drag event every 0.1 units, so that no wall position is skipped.
  const auto touches = solver::TouchPoints(points, 0.1f);
  scene_->DeliverPointer(platform::PointerKind::Down, screen(touches.front()));
  for (std::size_t i = 1; i < touches.size(); ++i) {
    // A frame runs before each drag, so the last drag and the lift fall between the same two
    // frames.
    scene_->RunFrame();
    scene_->DeliverPointer(platform::PointerKind::Drag, screen(touches[i]));
  }
  scene_->DeliverPointer(platform::PointerKind::Up, screen(points.back()));
}

int HeadlessGame::CountLog(const std::string& line) const {
  return static_cast<int>(std::count(log().begin(), log().end(), line));
}

}  // namespace fenceline::testing
