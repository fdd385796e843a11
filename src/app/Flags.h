#pragma once
// The command line: every flag of the fenceline command, parsed into the
// launch options. One place, so the window, the headless runner and the
// tools around the game agree on what a flag means.

#include <optional>
#include <ostream>

#include "app/LaunchOptions.h"

namespace fenceline {

// Parses argv into `options`. Returns an exit status when the command is
// done already (0 after --help or --version, printed on `out`; 2 after a
// bad flag, with one line and the usage on `err`), or nothing when the
// game should run.
std::optional<int> ParseFlags(int argc, const char* const* argv, LaunchOptions& options, std::ostream& out,
                              std::ostream& err);

}  // namespace fenceline
