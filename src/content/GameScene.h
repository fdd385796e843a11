#pragma once
// The game scene: every fixed object of the game, wired together.

#include "platform/Scene.h"

namespace fenceline::content {

struct GameSceneOptions {
  bool tutorial = false;  // the first round is a tutorial round
};

// Builds the scene's objects and runs their creation steps.
void BuildGameScene(platform::Scene& scene, const GameSceneOptions& options);

}  // namespace fenceline::content
