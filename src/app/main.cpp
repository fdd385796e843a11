// The fenceline command: the game in a window, or headless from a script.

#include <iostream>

#include "app/Flags.h"
#include "app/ScriptPlayer.h"
#include "app/StopSignals.h"
#include "platform/Settings.h"

#ifdef FENCELINE_HAS_WINDOW
#include "platform/backend/Window.h"
#endif

int main(int argc, char** argv) {
  fenceline::LaunchOptions options;
  if (auto done = fenceline::ParseFlags(argc, argv, options, std::cout, std::cerr)) return *done;

  // Both runs open the settings store as they build their session; a path
  // that is no store is refused before anything plays.
  try {
    if (options.headless) {
      std::ios::sync_with_stdio(false);
      return fenceline::RunHeadless(options, std::cout, std::cerr);
    }
#ifdef FENCELINE_HAS_WINDOW
    // Before anything else of the window: a signal in its first
    // milliseconds closes it as cleanly as one in the middle of a round.
    fenceline::StopSignals::Install();
    return fenceline::RunWindow(options, std::cout, std::cerr);
#else
    std::cerr << "fenceline: this build has no window; run with --headless --script FILE\n";
    return 2;
#endif
  } catch (const platform::NotASettingsFile& refused) {
    std::cerr << refused.what() << "\n";
    return 2;
  }
}
