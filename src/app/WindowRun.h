#pragma once
// The game in a window: the session, the window's loop, the script played
// in real time, screenshots and the frame overlay. The window backend
// only opens the window, draws, plays sound and reports events; this loop
// decides what the events mean.

#include <ostream>

#include "app/LaunchOptions.h"

namespace fenceline {

// Runs the game in a window until it is closed, the script has run out, or
// the screenshot has been written. Returns the exit status: 0, or 2 after
// one line on `err` when there is no display or a bad script.
int RunWindow(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fenceline
