#include "board/FixedWalls.h"

#include <stdexcept>
#include <string>

#include "board/FenceController.h"
#include "board/GameBoard.h"
#include "board/MovePadController.h"
#include "figures/WallPhysics.h"
#include "platform/Object.h"

namespace fenceline {

void FixedWalls::Start() {
  for (const Wall& w : walls) {
    MovePadController* pad = GameBoard::PadInPlay(w.c, w.r);
    FenceController* wall = !pad ? nullptr : w.side ? pad->fenceSide.get() : pad->fenceTop.get();
    if (!wall || wall->isBorder) {
      throw std::invalid_argument("fixed wall " + std::to_string(w.c) + "," + std::to_string(w.r) +
                                  " is not a wall inside the border");
    }
    // Raised the way the border is: its look, no sound, no trail. It is
    // not on the edge, so its body reaches no deeper than its look, and
    // nothing counts it as the border afterwards.
    if (wall->fence) {
      if (auto* body = wall->fence->GetComponentInChildren<WallPhysics>(true)) body->borderDepth = 0.0f;
    }
    wall->isBorder = true;
    wall->FenceSelected("none");
    wall->isBorder = false;
  }
}

}  // namespace fenceline
