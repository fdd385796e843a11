#pragma once
// The level loader: spawns the level content of the current board under
// its own object, and drives the content's figure groups.
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace fenceline {

class LevelCont;

class LevelLogic : public platform::Component {
 public:
  platform::Ref<LevelCont> levelCont;
  std::vector<platform::Template> levels;  // indexed by Manager::level

  void LoadLevel();
  void StartPlayers();
  void StartTuteRound();
  // A simpler finish path of the loader's own, for scene bindings; the
  // round controller does not use it.
  void FinishLevel(bool fail);

 private:
  platform::Routine FinishLevelRout(bool fail);
  bool hasFinished = false;
};

}  // namespace fenceline
