#include "round/LevelCont.h"

#include "round/PplCont.h"
#include "round/WalkClock.h"
#include "rows/RowController.h"

namespace fenceline {

// Each call walks a copy, so a group that changes the list meanwhile
// cannot upset the loop.
void LevelCont::StartPlayers() {
  for (auto group : RefList<PplCont>(pplConts)) {
    if (group) group->StartPlayers(targets);
  }
  if (walkClock) walkClock->StartClock();
}

void LevelCont::StopPlayers() {
  for (auto group : RefList<PplCont>(pplConts)) {
    if (group) group->StopPlayers();
  }
}

void LevelCont::ResetPlayers() {
  for (auto group : RefList<PplCont>(pplConts)) {
    if (group) group->ResetPlayers();
  }
}

void LevelCont::ResetCells() {
  Log("ResetCells ");
  for (auto row : RefList<RowController>(rowConts)) {
    if (row) row->ResetCells();
  }
}

}  // namespace fenceline
