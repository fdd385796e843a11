#pragma once
// The flippable rows of the level in play as a finger finds them: the rows
// in the level's order, then the side rows, each with whether it is turned
// over and the screen point that a press flips it at (its tap point, on
// its first cell). The DUMP record and the bot read them here.
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace platform {
class Object;
class Scene;
}  // namespace platform

namespace fenceline {

class LevelCont;

struct LevelRow {
  platform::Object* object = nullptr;  // the row, or the side row
  bool side = false;
  bool flipped = false;
  std::optional<platform::Vec2> tap;  // none without a tap point or a camera
};

std::vector<LevelRow> RowsOf(platform::Scene& scene, LevelCont& content);

}  // namespace fenceline
