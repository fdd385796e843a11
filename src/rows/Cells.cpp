/*
 * Gives row and side row flips their shared cell work: finding a marker, recognising and reversing
 * arrow tags, and settling the cells under the row that turned.
 */
#include "rows/Cells.h"

#include "platform/Object.h"
#include "rows/ArrowController.h"

namespace fenceline {

platform::Object& MarkerOf(const platform::Object& cell) { return cell.GetChild(1); }

bool IsArrowTag(std::string_view tag) {
  return tag == "CellTriggerD" || tag == "CellTriggerU" || tag == "CellTriggerR" || tag == "CellTriggerL";
}

// The swap is its own inverse: D becomes U and the next call makes it D again.
std::string SwappedArrowTag(const std::string& tag) {
  if (tag == "CellTriggerD") return "CellTriggerU";
  if (tag == "CellTriggerU") return "CellTriggerD";
  if (tag == "CellTriggerR") return "CellTriggerL";
  if (tag == "CellTriggerL") return "CellTriggerR";
  return tag;
}

void SettleCells(const RefList<platform::Object>& cells, platform::Object& row, std::int32_t increment) {
  for (const auto& ref : cells) {
    platform::Object* cell = ref.get();
    // Empty entries are skipped before MarkerOf, which dereferences the cell.
    if (!cell) continue;
    cell->SetParent(&row);
    if (!IsArrowTag(MarkerOf(*cell).tag)) continue;
    if (auto* arrow = cell->GetComponent<ArrowController>()) arrow->CheckDirInter(increment);
  }
}

}  // namespace fenceline
