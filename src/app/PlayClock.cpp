/*
 * Hands out fixed steps against played time. Handle freezes or restarts that time as the window
 * goes and returns, and TakeSteps moves `spent_` up behind it one step at a time.
 */
#include "app/PlayClock.h"

#include <algorithm>

namespace fenceline {

using platform::backend::WindowEvent;

void PlayClock::Start(double now) {
  played_ = 0.0;
  since_ = now;
  spent_ = -step_;  // frame 0 runs at once
}

bool PlayClock::Handle(const WindowEvent& e, double now) {
  const bool wasPaused = paused();
  switch (e.kind) {
    case WindowEvent::Kind::Minimized:
      minimised_ = true;
      break;
    case WindowEvent::Kind::Restored:
      minimised_ = false;
      break;
    case WindowEvent::Kind::FocusLost:
      unfocused_ = true;
      break;
    case WindowEvent::Kind::FocusGained:
      unfocused_ = false;
      break;
    default:
      return false;
  }
  // The two causes overlap: minimised and then unfocused is one pause, and play resumes only when
  // both are cleared.
  if (wasPaused == paused()) return false;
  Changed(wasPaused, now);
  return true;
}

void PlayClock::Changed(bool wasPaused, double now) {
  if (wasPaused) {
    since_ = now;  // play begins again; the time away is not counted
  } else {
    played_ += now - since_;
  }
}

double PlayClock::Played(double now) const { return paused() ? played_ : played_ + (now - since_); }

int PlayClock::TakeSteps(double now) {
  if (paused()) return 0;
  const double played = Played(now);
  // With 1/60 s steps, a 1 s stall leaves 0.25 s, or 15 steps; the loop below runs 8 and the rest
  // is dropped.
  spent_ = std::max(spent_, played - kLongestGap);  // a stall is not caught up
  int steps = 0;
  while (spent_ + step_ <= played + 1e-9 && steps < kMostSteps) {
    spent_ += step_;
    ++steps;
  }
  if (steps == kMostSteps) spent_ = played;  // far behind: drop the rest
  return steps;
}

double PlayClock::UntilNextStep(double now) const { return std::max(0.0, spent_ + step_ - Played(now)); }

}  // namespace fenceline
