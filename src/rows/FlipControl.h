#pragma once
// The flip control of a walker level: a press on a row (its handle, child
// 0, carries a touch volume tagged "RowHandle" over the whole row) or on a
// side row (the volume sits on its tab) turns that row over, and each flip
// counts towards the start button (GameManager.ShowButton).
//
// One press flips one row, whatever the finger does after. A press is
// refused while the last row flipped is still turning (a turn half done
// would leave its cells askew), once the walkers have been set off (the
// start button has been pressed), and when the round has its result.
// Where a row and a side row overlap under the finger, the row turns.
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace platform {
class Object;
}

namespace fenceline {

class GameManager;

class FlipControl : public platform::Component, public platform::PointerHandler {
 public:
  platform::Ref<GameManager> gameManager;  // found by name when unset

  void Start() override;
  void OnPointerDown(const platform::PointerEvent& eventData) override;
  // The flip a press at this screen point asks for; false if refused or
  // nothing flippable is there.
  bool FlipAt(platform::Vec2 screenPoint);
  // Whether a press now could flip anything at all.
  bool Accepting() const;

 private:
  platform::Ref<platform::Object> turning_;
};

}  // namespace fenceline
