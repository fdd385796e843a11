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
  // The tutorial hand on the overlay: shown only while the loop runs,
  // once it has been placed.
  platform::Ref<platform::Graphic> handRt;
  RefList<MovePadController> tuteSeqList;
  platform::RoutineHandle StartSeq;

  void Start() override;
  // Appends the tutorial path, (0,0) (1,0) (2,0) (2,1), to the list.
  void DragTute();
  platform::Routine StartSeqRout();
  // Stops the loop, hides the hand, and gives the board's bomb pads their
  // look back, which the loop's plain pads may have taken.
  void StopDemonstration();

 private:
  void RestoreBombLooks();
};

}  // namespace fenceline
