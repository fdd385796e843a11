#pragma once
// The game in a window: SDL2 window and input, OpenGL drawing, OpenAL
// sound, controller rumble. The only entry the rest of the program needs.

#include <ostream>

#include "app/LaunchOptions.h"

namespace fenceline {

// Runs the game in a window until it is closed, the script has run out, or
// the screenshot has been written. Returns the exit status: 0, or 2 after
// one line on `err` when there is no display or a bad script.
int RunWindow(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fenceline
