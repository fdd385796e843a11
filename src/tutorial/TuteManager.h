#pragma once
// The scripted tutorial: a demonstration loop that marks four pads of the
// board one after another, the way a selection path of pads looks, until
// the player's first pad hit stops it.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Ui.h"
#include "state/Lists.h"

namespace fenceline {

class MovePadController;

class TuteManager : public platform::Component {
 public:
  platform::Ref<platform::Graphic> handRt;  // the tutorial hand on the overlay
  RefList<MovePadController> tuteSeqList;
  platform::RoutineHandle StartSeq;

  void Start() override;
  // Appends the tutorial path, (0,0) (1,0) (2,0) (2,1), to the list.
  void DragTute();
  platform::Routine StartSeqRout();
  // Stops the loop and gives the board's bomb pads their look back, which
  // the loop's plain pads may have taken.
  void StopDemonstration();

 private:
  void RestoreBombLooks();
};

}  // namespace fenceline
