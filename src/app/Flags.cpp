/*
 * Turns the command line into LaunchOptions with CLI11, which checks each value by itself, and
 * then applies the rules that span several flags or depend on the packs. There are three ways out:
 * status 0 once help, the version or the pack list is printed, 2 through the usage helper, and an
 * empty result when the launch should go on. The checks run in order and stop at the first
 * problem, so only one is reported.
 */
#include "app/Flags.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/packs/Packs.h"

namespace fenceline {

namespace {

// The separator goes in front of a word once something is in the string, so {"a", "b"} gives "a,
// b" and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const auto& w : words) s += (s.empty() ? "" : ", ") + w;
  return s;
}

}  // namespace

// The parser writes straight into `options`, so after a status of 2 it may hold part of the
// command line.
std::optional<int> ParseFlags(int argc, const char* const* argv, LaunchOptions& options, std::ostream& out,
                              std::ostream& err) {
  CLI::App app{"Fenceline: swipe walls between the pads so that no two colours of figures ever meet."};
  app.name("fenceline");
  bool version = false;
  app.add_flag("--version", version, "Print the version and exit");
  bool listPacks = false;
  app.add_flag("--list-packs", listPacks,
               "Print each pack, one a line: its name, levels=N and tutorial=yes|no (whether --tutorial opens it)");
  app.add_flag("--headless", options.headless, "Run without a window, sound device or GL (needs --script)");
  app.add_option("--script", options.scriptPath,
                 "Drive the game with a script of timed pointer events (- reads standard input)");
  app.add_option("--seed", options.seed, "Seed of the game's one random source (default 1)");
  // Read into a local because `settingsPath` is optional: it is set further down only for a
  // non-empty text, so no flag and an empty one both leave it as it was.
  std::string settings;
  app.add_option("--settings", settings, "Settings store file, created if missing (headless default: in memory)");
  std::string trace;
  app.add_option("--trace", trace, "Extra record channels: audio, haptics, window (comma separated)");
  app.add_flag("--log", options.log, "Window: print the records on stdout as --headless does (default: nothing)");
  app.add_option("--screenshot", options.screenshotPath, "Write the frame at --at seconds as a PNG and exit");
  app.add_option("--at", options.screenshotAt, "Game time of the screenshot, in seconds")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--tutorial", options.tutorial, "Open with tutorial rounds until the first win");
  app.add_flag("--overlay", options.overlay, "Start with the frame overlay (F3) shown");
  app.add_option("--pack", options.pack,
                 "The pack of levels to play: " + Joined(content::PackNames()) + " (default walls)");
  app.add_option("--level", options.level, "Start the pack at this level, counted from 0 (default 0)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--solve", options.solve, "Print the shortest separating lines of the default boards and exit");
  app.add_option("--board", options.board, "With --solve: only this board (0 to 3)")->check(CLI::Range(0, 3));
  app.add_flag("--autoplay", options.autoplay, "A bot plays the rounds (headless: needs --rounds)");
  app.add_option("--rounds", options.rounds, "With --autoplay: rounds to play, then exit (window: default endless)")
      ->check(CLI::PositiveNumber);
  app.add_option("--autoplay-mix", options.autoplayMix,
                 "With --autoplay: share of random legal lines among the solver's (0 to 1, default 0.3)")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option(
         "--autoplay-taps", options.autoplayTaps,
         "With --autoplay: the chance, each frame the bot waits or watches, of a stray press (0 to 1, default 0)")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--record", options.recordPath,
                 "Window: write the session's pointer events to FILE as a script the headless runner replays");

  auto usage = [&](const std::string& problem) {
    err << "fenceline: " << problem << "\n\n" << app.help();
    return 2;
  };

  // CallForHelp derives from ParseError, so its handler has to come first; the other way round,
  // --help would be reported as an error with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return usage(e.what());
  }

  // Answered before the checks below, so --version with an unknown --pack still prints and returns
  // 0. A value the parser itself refuses, such as --board 9, has already ended in status 2.
  if (version) {
    out << "fenceline " << FENCELINE_VERSION << "\n";
    return 0;
  }
  if (listPacks) {
    for (const std::string& name : content::PackNames()) {
      // The dereference relies on FindPack knowing each name that PackNames lists.
      const content::Pack& pack = *content::FindPack(name);
      out << name << " levels=" << pack.levels.size() << " tutorial=" << (pack.tutorial ? "yes" : "no") << "\n";
    }
    return 0;
  }
  // The range check lets NaN through (no comparison with it is true), and a
  // screenshot at NaN seconds would never be taken: the window would run on.
  if (std::isnan(options.screenshotAt)) return usage("--at: Value nan is not a number of seconds");
  if (std::isnan(options.autoplayMix)) return usage("--autoplay-mix: Value nan is not a share from 0 to 1");
  if (std::isnan(options.autoplayTaps)) return usage("--autoplay-taps: Value nan is not a chance from 0 to 1");
  if (!settings.empty()) options.settingsPath = settings;
  if (!trace.empty()) {
    std::stringstream words(trace);
    // Words are split at commas and not trimmed: "audio,window" sets two channels, "audio, window"
    // fails on " window", and "audio,,window" on the empty word between.
    for (std::string w; std::getline(words, w, ',');) {
      if (w == "audio") {
        options.traceAudio = true;
      } else if (w == "haptics") {
        options.traceHaptics = true;
      } else if (w == "window") {
        options.traceWindow = true;
      } else {
        return usage("unknown trace channel \"" + w + "\" (known: audio, haptics, window)");
      }
    }
  }
  const content::Pack* pack = content::FindPack(options.pack);
  if (!pack) return usage("unknown pack \"" + options.pack + "\" (known: " + Joined(content::PackNames()) + ")");
  // Levels count from 0: a pack of 10 accepts 0 to 9, and --level 10 is refused with 9 named as
  // the last.
  if (options.level >= static_cast<int>(pack->levels.size())) {
    return usage("--level " + std::to_string(options.level) + " is past the last level of pack \"" + pack->name +
                 "\" (" + std::to_string(pack->levels.size() - 1) + ")");
  }
  if (options.tutorial && !pack->tutorial) {
    return usage("--tutorial: the pack \"" + pack->name + "\" has no board of pads for the tutorial to mark");
  }

  // Tests whether a board was given, not its number, so --board 0 counts.
  if (options.board && !options.solve) return usage("--board needs --solve");
  // The rules below on what drives the game are not applied to a solve.
  if (options.solve) return std::nullopt;
  // The count tells a typed flag from a default: --autoplay-mix 0.3 without --autoplay is refused
  // though the value equals the default.
  if (app.count("--rounds") > 0 && !options.autoplay) return usage("--rounds needs --autoplay");
  if (app.count("--autoplay-mix") > 0 && !options.autoplay) return usage("--autoplay-mix needs --autoplay");
  if (app.count("--autoplay-taps") > 0 && !options.autoplay) return usage("--autoplay-taps needs --autoplay");
  if (options.autoplay) {
    if (!options.scriptPath.empty()) return usage("--autoplay and --script both drive the game: choose one");
    if (options.headless && options.rounds <= 0) return usage("--headless --autoplay needs --rounds N");
  }
  if (app.count("--record") > 0) {
    if (options.headless) return usage("--record records a window session: not with --headless");
    if (!options.scriptPath.empty()) return usage("--record records a played session: a scripted run has its script");
    if (options.recordPath.empty()) return usage("--record needs a file name");
  }

  if (options.headless) {
    // --script together with --autoplay was refused above, so a headless run that passes here has
    // exactly one of them driving it.
    if (options.scriptPath.empty() && !options.autoplay) return usage("--headless needs --script FILE or --autoplay");
    if (!options.screenshotPath.empty()) return usage("--screenshot needs the window, not --headless");
  }
  return std::nullopt;
}

}  // namespace fenceline
