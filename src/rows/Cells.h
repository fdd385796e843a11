#pragma once
// What every floor cell of a row has in common: its child 1 is its marker,
// a trigger volume whose tag says what the cell is ("CellTriggerU" and the
// other three arrows, "CellFall" a breakable cell, "CellTrigger" a spike,
// anything else a plain cell).
#include <string>
#include <string_view>

namespace platform {
class Object;
}

namespace fenceline {

// The cell's marker; a cell without a child 1 aborts the step asking.
platform::Object& MarkerOf(const platform::Object& cell);
bool IsArrowTag(std::string_view tag);
// The arrow tag pointing the other way; any other tag unchanged.
std::string SwappedArrowTag(const std::string& tag);

}  // namespace fenceline
