#pragma once
// The hand animation of one board: the hand image slides through the
// screen points of a winning swipe, fades away and starts over, for as
// long as its object is shown.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

namespace fenceline {

class HandTrace : public platform::Component {
 public:
  // The swipe, as points on the board (world space), in drawing order.
  std::vector<platform::Vec3> path;
  float secondsPerStep = 0.35f;  // from one point to the next
  float pauseAtEnd = 0.5f;
  // Pixels below the touch point the image sits, so the fingertip, not the
  // middle of the hand, rests on the line.
  float fingertipOffset = 30.0f;
  platform::Ref<platform::Image> image;

  void OnEnable() override;
  void OnDisable() override;
  int cyclesStarted() const { return cycles_; }

 private:
  platform::Routine TraceRout();
  platform::Vec3 ScreenAt(platform::Vec3 world) const;
  platform::RoutineHandle trace_;
  int cycles_ = 0;
  bool restart_ = false;
};

}  // namespace fenceline
