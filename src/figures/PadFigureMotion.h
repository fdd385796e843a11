#pragma once
// Moves one pad figure of the turn mode from frame to frame. A step (after a
// swipe) heads straight for its far pad; a path walk goes from pad to pad
// along the path it was given. The figure's body is free while it moves,
// so a raised wall stops it: on touching a wall (or making no headway) it
// goes back to the last pad it reached and its move ends there. At the end of every move the figure
// stands, held, on its new pad, the pads it lit are reset, and the turn
// driver is told.
#include <cstddef>

#include "platform/Component.h"
#include "platform/Math.h"
#include "state/Lists.h"

namespace fenceline {

class MovePadController;
class People;
class TurnController;

class PadFigureMotion : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Ref<People> person;         // the figure moved, on this object
  platform::Ref<TurnController> turns;  // told when a move ends
  // Headway smaller than this over `blockedAfter` seconds means a wall (or
  // a corner) is in the way; a free walk gains speed x frame step a frame.
  float minHeadway = 0.002f;
  float blockedAfter = 0.3f;
  // No move takes this long: one that does ends where it has got to.
  float giveUpAfter = 20.0f;
  // Arrival: closer than this to the pad's point, across the board.
  float arrivalTolerance = 0.001f;

  void Update() override;
  void OnCollisionEnter(platform::Object& other) override;
  // A step or a walk is under way.
  bool moving() const { return kind_ != Kind::None; }

 private:
  enum class Kind { None, Step, Path };

  void Begin(Kind kind);
  platform::Vec3 Waypoint() const;
  void Face(platform::Vec3 point);
  void Blocked();
  void StandOnReached();
  void Halt();
  void Finish(MovePadController& at);
  void NoteStepPadsPassed();

  Kind kind_ = Kind::None;
  bool returning_ = false;  // blocked: going back to the last pad reached
  bool hitWall_ = false;    // touched a wall since the last frame
  SharedList<MovePadController> path_;
  platform::Ref<MovePadController> reached_;  // last pad reached
  std::size_t stepPassed_ = 0;                // pads of the reach list passed
  platform::Vec3 from_{0.0f};
  float best_ = 0.0f;
  float stalled_ = 0.0f;
  float elapsed_ = 0.0f;
};

}  // namespace fenceline
