#pragma once
// `fenceline --solve [--board N]`: the shortest separating lines of the
// default boards, each with a ready headless script that plays one.
#include <optional>
#include <ostream>
#include <string>

#include "solver/Solver.h"

namespace fenceline {

// Prints one block per board (all four, or `board`):
//
//   board N: shortest K walls, M lines
//   walls: (x, z) (x, z) ...
//   script:
//   ...
//   end
//
// Returns the exit status (0).
int RunSolve(std::optional<int> board, std::ostream& out);

// A headless script that plays `line` on board `board` from the launch
// and dumps the state once the round is over.
std::string ScriptFor(int board, const solver::Line& line);

}  // namespace fenceline
