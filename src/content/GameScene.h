#pragma once
// The game scene: every fixed object of the game, wired together.

#include <string>

#include "platform/Scene.h"

namespace fenceline::content {

struct GameSceneOptions {
  bool tutorial = false;       // the first round is a tutorial round
  std::string pack = "walls";  // the pack of levels to play (content/packs)
  int level = 0;               // the level of the pack the launch starts at
};

// Builds the scene's objects and runs their creation steps. An unknown
// pack or a level past its end is refused with std::invalid_argument.
void BuildGameScene(platform::Scene& scene, const GameSceneOptions& options);

}  // namespace fenceline::content
