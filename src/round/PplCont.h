#pragma once
// One group of walking figures, set off one after another, 0.3 s apart,
// to the looping "Walk" sound.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "state/Lists.h"

namespace platform {
class Object;
}

namespace fenceline {

class People;

class PplCont : public platform::Component {
 public:
  RefList<People> people;

  void StartPlayers(const RefList<platform::Object>& targets);
  void StopPlayers();
  void ResetPlayers();

 private:
  platform::Routine PplStartRout(RefList<platform::Object> targets);
  platform::RoutineHandle PplStartRoutine;
};

}  // namespace fenceline
