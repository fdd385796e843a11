#pragma once
// What a launch of the game asks for, from the command line.

#include <cstdint>
#include <optional>
#include <string>

namespace fenceline {

struct LaunchOptions {
  bool headless = false;
  std::string scriptPath;                   // empty: no script
  std::uint64_t seed = 1;                   // the one random source's seed
  std::optional<std::string> settingsPath;  // headless default: the store lives in memory
  bool traceAudio = false;
  bool traceHaptics = false;
  bool traceWindow = false;    // window: "WINDOW" records of pausing and full screen
  bool log = false;            // window: print the records on stdout, as the headless runner does
  std::string screenshotPath;  // window: write the frame at `screenshotAt` and exit
  double screenshotAt = 0.0;
  bool tutorial = false;       // run the first round as a tutorial round
  bool overlay = false;        // window: start with the frame overlay (F3) shown
  std::string pack = "walls";  // the pack of levels to play
  int level = 0;               // the level of the pack the launch starts at
  bool solve = false;          // print the shortest lines of the default boards and exit
  std::optional<int> board;    // --solve: only this board
  bool autoplay = false;       // a bot plays the rounds
  int rounds = 0;              // autoplay: rounds to play before exiting (window: 0 plays on)
  double autoplayMix = 0.3;    // autoplay: share of random lines among the bot's lines
  double autoplayTaps = 0.0;   // autoplay: chance each frame the bot waits of a stray press
  std::string recordPath;      // window: write the session's pointer events here as a script
};

}  // namespace fenceline
