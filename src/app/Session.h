#pragma once
// One run of the game: the process services and the game scene, set up the
// same way for the headless runner, the window and the tests.

#include <memory>
#include <ostream>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace fenceline {

class Session {
 public:
  // Builds services from the options (seed, settings store) and the game
  // scene. `audio` replaces the silent device when given. Settings problems
  // are reported on `warnings`; a settings path that holds no store throws
  // platform::NotASettingsFile, and the launch ends there.
  Session(const LaunchOptions& options, std::ostream& warnings, std::unique_ptr<platform::AudioDevice> audio = nullptr,
          std::unique_ptr<platform::Haptics> haptics = nullptr);
  ~Session();

  platform::Services& services() { return *services_; }
  platform::Scene& scene() { return *scene_; }
  const LaunchOptions& options() const { return options_; }

  // Creates the game scene (creation steps run). Call once, after the
  // caller has attached its log sinks, so that start-up lines are seen.
  void Start();

 private:
  LaunchOptions options_;
  std::unique_ptr<platform::Services> services_;
  std::unique_ptr<platform::Scene> scene_;
};

}  // namespace fenceline
