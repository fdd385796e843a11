#pragma once
// The window's time for the game: wall-clock time that stands still while
// the window is away (minimised, hidden, or without the focus), and the
// fixed game steps it pays for. Resuming goes on from where the game
// stood: the time away is never caught up in a burst of steps.

#include "platform/backend/WindowEvent.h"

namespace fenceline {

class PlayClock {
 public:
  // `step`: the game's fixed frame step, in seconds.
  explicit PlayClock(double step) : step_(step) {}

  // Starts the clock at wall time `now` with the first step due at once.
  void Start(double now);

  // Takes the window events that say where the window is; others are left
  // alone. Returns true when the event paused or resumed the game.
  bool Handle(const platform::backend::WindowEvent& event, double now);
  bool paused() const { return minimised_ || unfocused_; }
  bool minimised() const { return minimised_; }

  // Seconds played up to wall time `now`: wall time less the time away.
  double Played(double now) const;

  // The steps due at `now` (none while paused), at most kMostSteps; a longer stall (a window
  // being dragged, a slow frame) is dropped rather than caught up.
  int TakeSteps(double now);
  // Seconds until the next step is due (0 when one is due already).
  double UntilNextStep(double now) const;

  static constexpr int kMostSteps = 8;
  static constexpr double kLongestGap = 0.25;  // seconds banked from one call to the next, at most

 private:
  void Changed(bool wasPaused, double now);

  double step_;
  double played_ = 0.0;  // played seconds up to `since_`
  double since_ = 0.0;   // wall time the current spell of play began
  double spent_ = 0.0;   // played seconds already paid out in steps or dropped
  bool minimised_ = false;
  bool unfocused_ = false;
};

}  // namespace fenceline
