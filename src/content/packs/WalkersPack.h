#pragma once
// Walkers: groups of little figures set off along the floor and turned by
// its arrows. The player flips rows and side rows of floor cells until
// every walker is safe and one reaches the end, then presses GO.
#include <array>
#include <string>
#include <vector>

#include "content/packs/Pack.h"

namespace fenceline::content {

// One walker level, as its map reads. The map is 7 lines of 5 cells, the
// top line z = 3 down to z = -3, each x = -2 to 2:
//   ' ' nothing (a fall area)   '.' a plain cell     'X' spikes
//   '^' 'v' '>' '<' arrows      'B' a breakable cell 'E' the end
//   'O' a hole in a row (the hole turns with it)
// Rows run along x and turn end over end about z; side rows run along z
// and turn about x. The map shows the level as the player first sees it,
// preset rows included. A row and a side row may share one cell, at the
// centre of both.
struct WalkerLevel {
  struct Row {
    int z, x0, x1;
    bool flipped = false;  // starts turned over
  };
  struct SideRow {
    int x, z0, z1;
  };
  struct Group {
    int x, z;
    const char* startDir;  // "Right" or "Left"
    int count;             // 1 to 3 walkers, the first in front
  };
  std::string name;
  int seconds;  // the walkers' time
  std::array<const char*, 7> map;
  std::vector<Row> rows;
  std::vector<SideRow> sideRows;
  std::vector<Group> groups;
};

const std::vector<WalkerLevel>& WalkerLevels();
// Builds a level's content under a new root; a map that breaks the rules
// above is refused with std::invalid_argument.
platform::Object& BuildWalkerLevel(platform::Scene& scene, const WalkerLevel& level, int index);

Pack WalkersPack();

}  // namespace fenceline::content
