/*
 * Sets up the services first and the scene on top of them; the scene's content is built only in
 * Start.
 */
#include "app/Session.h"

#include "content/GameScene.h"
#include "platform/Audio.h"

namespace fenceline {

Session::Session(const LaunchOptions& options, std::ostream& warnings, std::unique_ptr<platform::AudioDevice> audio,
                 std::unique_ptr<platform::Haptics> haptics)
    : options_(options), services_(std::make_unique<platform::Services>()) {
  services_->random.Seed(options.seed);
  if (options.settingsPath) {
    // The lambda holds `warnings` by reference, so the stream must outlive any call the store
    // makes to it.
    services_->settings = std::make_unique<platform::FileSettings>(
        *options.settingsPath, [&warnings](const std::string& m) { warnings << "fenceline: " << m << "\n"; });
  }
  if (audio) services_->audio = std::move(audio);
  if (haptics) services_->haptics = std::move(haptics);
  // Comes last because the scene is given the services: seed, store and devices are settled by
  // then.
  scene_ = std::make_unique<platform::Scene>(*services_);
}

Session::~Session() {
  scene_.reset();  // the scene's objects let go of their sounds before the device goes
}

void Session::Start() {
  content::GameSceneOptions sceneOptions;
  sceneOptions.tutorial = options_.tutorial;
  sceneOptions.pack = options_.pack;
  sceneOptions.level = options_.level;
  content::BuildGameScene(*scene_, sceneOptions);
}

}  // namespace fenceline
