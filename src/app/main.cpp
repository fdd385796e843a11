// The fenceline command: the game in a window, or headless from a script.

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "app/LaunchOptions.h"
#include "app/ScriptPlayer.h"
#include "platform/Settings.h"

#ifdef FENCELINE_HAS_WINDOW
#include "platform/backend/Window.h"
#endif

namespace {

int Usage(const CLI::App& app, const std::string& problem) {
  std::cerr << "fenceline: " << problem << "\n\n" << app.help();
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fenceline::LaunchOptions options;
  CLI::App app{"Fenceline: swipe walls between the pads so that no two colours of figures ever meet."};
  app.name("fenceline");
  bool version = false;
  app.add_flag("--version", version, "Print the version and exit");
  app.add_flag("--headless", options.headless, "Run without a window, sound device or GL (needs --script)");
  app.add_option("--script", options.scriptPath, "Drive the game with a script of timed pointer events");
  app.add_option("--seed", options.seed, "Seed of the game's one random source (default 1)");
  std::string settings;
  app.add_option("--settings", settings, "Settings store file, created if missing (headless default: in memory)");
  std::string trace;
  app.add_option("--trace", trace, "Extra record channels: audio, haptics (comma separated)");
  app.add_option("--screenshot", options.screenshotPath, "Write the frame at --at seconds as a PNG and exit");
  app.add_option("--at", options.screenshotAt, "Game time of the screenshot, in seconds")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--tutorial", options.tutorial, "Open with tutorial rounds until the first win");
  app.add_flag("--overlay", options.overlay, "Start with the frame overlay (F3) shown");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Usage(app, e.what());
  }

  if (version) {
    std::cout << "fenceline " << FENCELINE_VERSION << "\n";
    return 0;
  }
  if (!settings.empty()) options.settingsPath = settings;
  if (!trace.empty()) {
    std::stringstream words(trace);
    for (std::string w; std::getline(words, w, ',');) {
      if (w == "audio") {
        options.traceAudio = true;
      } else if (w == "haptics") {
        options.traceHaptics = true;
      } else {
        return Usage(app, "unknown trace channel \"" + w + "\" (known: audio, haptics)");
      }
    }
  }

  if (options.headless) {
    if (options.scriptPath.empty()) return Usage(app, "--headless needs --script FILE");
    if (!options.screenshotPath.empty()) return Usage(app, "--screenshot needs the window, not --headless");
    std::ios::sync_with_stdio(false);
  }
  // Both runs open the settings store as they build their session; a path
  // that is no store is refused before anything plays.
  try {
    if (options.headless) return fenceline::RunHeadless(options, std::cout, std::cerr);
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
