#pragma once
// What every floor cell of a row has in common: its child 1 is its marker,
// a trigger volume whose tag says what the cell is ("CellTriggerU" and the
// other three arrows, "CellFall" a breakable cell, "CellTrigger" a spike,
// anything else a plain cell).
#include <cstdint>
#include <string>
#include <string_view>

#include "state/Lists.h"

namespace platform {
class Object;
}

namespace fenceline {

// The cell's marker; a cell without a child 1 aborts the step asking.
platform::Object& MarkerOf(const platform::Object& cell);
bool IsArrowTag(std::string_view tag);
// The arrow tag pointing the other way; any other tag unchanged.
std::string SwappedArrowTag(const std::string& tag);
// The last step of a flip: makes `row` the parent of each cell again (world
// placement kept) and has every arrow on them pick its look for the flip's
// increment.
void SettleCells(const RefList<platform::Object>& cells, platform::Object& row, std::int32_t increment);

}  // namespace fenceline
