// The fenceline command: the game in a window, or headless from a script.

#include <iostream>

#include "app/AutoPlayer.h"
#include "app/Flags.h"
#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"
#include "app/SolveCommand.h"
#include "platform/Settings.h"

#ifdef FENCELINE_HAS_WINDOW
#include "app/WindowRun.h"
#endif

int main(int argc, char** argv) {
  fenceline::LaunchOptions options;
  if (auto done = fenceline::ParseFlags(argc, argv, options, std::cout, std::cerr)) return *done;

  // Both runs open the settings store as they build their session; a path
  // that is no store is refused before anything plays.
  if (options.solve) return fenceline::RunSolve(options.board, std::cout);
  try {
    if (options.headless) {
      std::ios::sync_with_stdio(false);
      if (options.autoplay) return fenceline::RunAutoplay(options, std::cout, std::cerr);
      return fenceline::RunHeadless(options, std::cout, std::cerr);
    }
#ifdef FENCELINE_HAS_WINDOW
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
