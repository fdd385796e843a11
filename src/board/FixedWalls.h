#pragma once
// Walls a level raises on its board before play begins, inside the border:
// they stand from the start, look like the border, and, like it, never
// enter the trail of the latest walls. Put this on the board's object after
// the board builder, so that it starts once the board is built.
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace fenceline {

class FixedWalls : public platform::Component {
 public:
  struct Wall {
    std::int32_t c = 0;  // the pad's row
    std::int32_t r = 0;  // the pad's column
    bool side = false;   // the pad's high-x edge; else its low-z edge
  };
  std::vector<Wall> walls;  // scene setting

  void Start() override;
};

}  // namespace fenceline
