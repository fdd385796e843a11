#pragma once
// A pack: the levels one launch plays, in order, with the scene settings
// they need. The default game is the pack "walls"; the other mechanics
// come in packs of their own. Only content/ and app/ know which pack plays.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace fenceline::content {

struct Pack {
  std::string name;
  // The level templates, indexed by the board index; the round cycles
  // through them all and starts again at the first.
  std::vector<platform::Template> levels;
  // The input mode the levels are played in (Manager.gameType).
  int gameType = 1;
  // The world points the first-rounds hand traces on each level, in order;
  // empty: the level's hand shows without moving.
  std::function<std::vector<platform::Vec3>(int level)> handPath;
  // The first-rounds prompt; empty: the wall line's "Swipe to create walls".
  std::string hintText;
  // Where the camera looks straight down from; unset: the place from which
  // the board fills the screen. Higher leaves room around it for labels.
  std::optional<platform::Vec3> cameraAt;
};

}  // namespace fenceline::content
