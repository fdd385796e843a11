/*
 * Gathers a row's cells at creation, turns them over with the row and restores the breakable ones.
 * The flipped state also serves as the increment for the arrows, 1 or 0.
 */
#include "rows/RowController.h"

#include "audio/Sounds.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "rows/CellController.h"
#include "rows/Cells.h"

namespace fenceline {

namespace {
constexpr float kTurnTime = 0.3f;
}

void RowController::Awake() {
  if (flipped) {
    scene().tweens().RotateTo(
        object(), {.rotation = platform::Vec3(0.0f, 0.0f, 180.0f), .time = 0.0f, .ease = platform::Ease::Linear});
  }
  const auto& children = object().children();
  for (std::size_t i = 1; i < children.size(); ++i) {
    if (children[i]->activeSelf()) cells.emplace_back(children[i]);
  }
}

void RowController::Flip() {
  PlayGameSound("Flip");
  for (auto& cell : cells) {
    // A shared cell may still hang under the side row that flipped last; without this it would not
    // turn with the row.
    if (cell) cell->SetParent(&object());
  }
  flipped = !flipped;
  scene().tweens().RotateTo(object(), {.rotation = platform::Vec3(0.0f, 0.0f, flipped ? 180.0f : 0.0f),
                                       .time = kTurnTime,
                                       .ease = platform::Ease::Linear});
  // Runs once the tween is started, not when it ends, so the arrows change look as the turn
  // begins.
  SettleCells(cells, object(), flipped ? 1 : 0);
}

void RowController::ResetCells() {
  for (auto& ref : cells) {
    platform::Object* cell = ref.get();
    if (!cell || !MarkerOf(*cell).CompareTag("CellFall")) continue;
    if (auto* floor = cell->GetComponent<CellController>()) floor->Reset();
  }
}

}  // namespace fenceline
