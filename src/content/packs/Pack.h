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
  // The first-rounds prompt; unset, the overlay's own ("Swipe to create walls").
  std::optional<std::string> prompt;
  // What each level is called (DUMP's levelName); unset, its content's name.
  std::vector<std::string> levelNames;
  // The levels are won with a line of walls between the colours: the
  // screen carries the hint button that lights the line's next wall.
  bool lineHint = false;
  // The levels lay out the board of pads whose first pads the tutorial's
  // demonstration marks: a --tutorial launch can open them.
  bool tutorial = true;
};

}  // namespace fenceline::content
