#include "board/FixedWalls.h"

#include <stdexcept>
#include <string>

#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "board/WallBody.h"
#include "platform/Object.h"
#include "state/Manager.h"

namespace fenceline {

void FixedWalls::Start() {
  auto grid = Manager::instance->cellHolder;
  constexpr std::size_t kRows = 7;
  if (!grid || grid->size() < kRows) return;
  for (const Wall& w : walls) {
    const auto& row = grid->at(grid->size() - kRows + static_cast<std::size_t>(w.c));
    MovePadController& pad = *row.at(static_cast<std::size_t>(w.r));
    FenceController* wall = w.side ? pad.fenceSide.get() : pad.fenceTop.get();
    if (!wall || wall->isBorder) {
      throw std::invalid_argument("fixed wall " + std::to_string(w.c) + "," + std::to_string(w.r) +
                                  " is not inside the border");
    }
    // Raised the way the border is: its look, no sound, no trail. It is
    // not on the edge, so its body reaches no deeper than its look, and
    // nothing counts it as the border afterwards.
    if (wall->fence) {
      if (auto* body = wall->fence->GetComponentInChildren<WallBody>(true)) body->borderDepth = 0.0f;
    }
    wall->isBorder = true;
    wall->FenceSelected("none");
    wall->isBorder = false;
  }
}

}  // namespace fenceline
