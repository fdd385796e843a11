#pragma once
// The game without a window: `--headless --script FILE` plays the script
// frame by frame as fast as it can and writes the records on `out`.

#include <ostream>

#include "app/LaunchOptions.h"

namespace fenceline {

// Returns the exit status: 0, or 2 after one line on `err` for a script
// that cannot be read or carried out. Records are flushed at the end of
// every frame and command; on SIGINT or SIGTERM (see StopSignals) the run
// ends there, its records whole, as the signal would have ended it.
int RunHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fenceline
