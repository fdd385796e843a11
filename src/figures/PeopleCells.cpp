// The figure on a breakable floor cell: the walker's side of trigger row
// "CellFall".
#include <stdexcept>

#include "figures/People.h"
#include "platform/Object.h"
#include "round/GameManager.h"
#include "rows/CellController.h"

namespace fenceline {

void People::StepOnBreakable(platform::Object& marker) {
  platform::Object* cellObject = marker.parent();
  CellController* cell = cellObject ? cellObject->GetComponent<CellController>() : nullptr;
  if (!cell) throw std::logic_error("a \"CellFall\" marker whose cell has no CellController");
  if (cell->fallSeq == 0) {
    // The cell breaks under the figure, which goes on.
    cell->FallFirst();
    return;
  }
  SetHeld(false);
  failedPerson = true;
  moveStarted = false;
  cell->FallSecond();
  if (gameManager) gameManager->FinishLevel(true);
}

}  // namespace fenceline
