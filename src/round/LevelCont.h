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

  void StartPlayers();
  void StopPlayers();
  void ResetPlayers();
  void ResetCells();
};

}  // namespace fenceline
