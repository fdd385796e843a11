#pragma once
// The root of one round's level content: its figure groups, the targets
// walkers head for, its flippable rows and its opponent driver.
#include "platform/Component.h"
#include "state/Lists.h"

namespace platform {
class Object;
}

namespace fenceline {

class EnemyController;
class PplCont;
class RowController;
class WalkClock;

class LevelCont : public platform::Component {
 public:
  platform::Ref<EnemyController> enemyCont;
  RefList<PplCont> pplConts;
  RefList<platform::Object> targets;
  RefList<RowController> rowConts;
  // Scene setting of walker levels: the time the walkers get, started with
  // them. Unset, a level has no limit.
  platform::Ref<WalkClock> walkClock;
  // Scene setting: a lost tutorial round with no wall drawn is set back in
  // place by resetting the figure groups and cells. A level whose round
  // leaves more behind (a turn board's stepped figures, its walls and its
  // spent turns) says false, and is replaced instead.
  bool tutorialResetsInPlace = true;

  void StartPlayers();
  void StopPlayers();
  void ResetPlayers();
  void ResetCells();
};

}  // namespace fenceline
