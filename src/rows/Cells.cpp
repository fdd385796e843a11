#include "rows/Cells.h"

#include "platform/Object.h"

namespace fenceline {

platform::Object& MarkerOf(const platform::Object& cell) { return cell.GetChild(1); }

bool IsArrowTag(std::string_view tag) {
  return tag == "CellTriggerD" || tag == "CellTriggerU" || tag == "CellTriggerR" || tag == "CellTriggerL";
}

std::string SwappedArrowTag(const std::string& tag) {
  if (tag == "CellTriggerD") return "CellTriggerU";
  if (tag == "CellTriggerU") return "CellTriggerD";
  if (tag == "CellTriggerR") return "CellTriggerL";
  if (tag == "CellTriggerL") return "CellTriggerR";
  return tag;
}

}  // namespace fenceline
