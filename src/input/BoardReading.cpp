/*
 * Translates the scene's walls and pads into the solver's values, and a solver place back into a
 * wall. Both directions go through PlaceOf, so a wall it rejects is neither counted as raised nor
 * found again.
 */
#include "input/BoardReading.h"

#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "input/DragDirCreate.h"
#include "platform/Object.h"
#include "state/Manager.h"

namespace fenceline {

std::optional<solver::WallPlace> PlaceOf(const FenceController& wall) {
  auto place = solver::WallAt(wall.object().position());
  // Position alone is not enough: a wall whose isSide disagrees with the place found there has no
  // place.
  if (place && place->side != wall.isSide) return std::nullopt;
  return place;
}

solver::Topology RaisedWalls(const RefList<FenceController>& fences) {
  solver::Topology t;
  for (const auto& ref : fences) {
    const FenceController* f = ref.get();
    if (!f || !f->fenceUsed) continue;
    if (auto place = PlaceOf(*f)) t.Raise(*place);
  }
  return t;
}

solver::Board ReadBoard() {
  solver::Board board;
  const Manager* m = Manager::instance.get();
  // Without a Manager the board stays empty; a null list below leaves out just its own part.
  if (!m) return board;
  if (m->booms) {
    for (const auto& ref : *m->booms) {
      if (const MovePadController* pad = ref.get()) board.bombs.push_back({pad->c, pad->r, pad->colorId});
    }
  }
  if (m->allFences) board.raised = RaisedWalls(*m->allFences);
  return board;
}

solver::LineState ReadLine(const DragDirCreate& drag) {
  const FenceController* last = drag.lastFence.get();
  // ResetDrag clears firstFence but keeps lastFence, so lastFence alone could revive a line
  // already dropped.
  if (!drag.firstFence || !last) return {};
  const auto place = PlaceOf(*last);
  if (!place) return {};
  return solver::LineState::AfterWallStep(*place, drag.goingUp, drag.goingDown, drag.goingLeft, drag.goingRight,
                                          drag.fenceMoves);
}

FenceController* WallOf(const solver::WallPlace& place) {
  const Manager* m = Manager::instance.get();
  if (!m || !m->allFences) return nullptr;
  for (const auto& ref : *m->allFences) {
    FenceController* f = ref.get();
    if (!f) continue;
    if (auto at = PlaceOf(*f); at && *at == place) return f;
  }
  return nullptr;
}

}  // namespace fenceline
