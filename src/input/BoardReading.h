#pragma once
// The live board and wall line as the solver sees them: the bomb pads and
// raised walls of Manager's lists, and where the input handler's line
// stands. Whoever asks the solver about the round in play reads it here.
#include <optional>

#include "solver/LineState.h"
#include "solver/Solver.h"
#include "state/Lists.h"

namespace fenceline {

class DragDirCreate;
class FenceController;

// The raised walls (fenceUsed) of a built board.
solver::Topology RaisedWalls(const RefList<FenceController>& fences);
// The board of the round in play: Manager.booms and Manager.allFences.
solver::Board ReadBoard();
// The grid place of a wall position of the scene, if it stands on one.
std::optional<solver::WallPlace> PlaceOf(const FenceController& wall);
// Where the line of this round stands, as the wall step left it.
solver::LineState ReadLine(const DragDirCreate& drag);
// The wall position of the board in play at a grid place, or null.
FenceController* WallOf(const solver::WallPlace& place);

}  // namespace fenceline
