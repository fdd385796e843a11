// The fenceline command: the game in a window, headless from a script or
// played by the bot, or the solver's lines.

#include <iostream>

#include "app/AutoPlayer.h"
#include "app/Flags.h"
#include "app/ScriptPlayer.h"
#include "app/SolveCommand.h"

#ifdef FENCELINE_HAS_WINDOW
#include "platform/backend/Window.h"
#endif

int main(int argc, char** argv) {
  fenceline::LaunchOptions options;
  if (auto done = fenceline::ParseFlags(argc, argv, options, std::cout, std::cerr)) return *done;

  if (options.solve) return fenceline::RunSolve(options.board, std::cout);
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
}
