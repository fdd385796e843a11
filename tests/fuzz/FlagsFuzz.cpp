// The command line on any words (the input split at NUL bytes). Every
// command line ends one of three ways: the game runs with options that make
// sense, help or the version goes to stdout with exit 0, or a message and
// the usage go to stderr with exit 2.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/Flags.h"
#include "content/packs/Packs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"fenceline"};
  std::string word;
  for (std::size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  fenceline::LaunchOptions options;
  std::ostringstream out, err;
  const auto done = fenceline::ParseFlags(static_cast<int>(words.size()), argv.data(), options, out, err);
  if (!done) {
    FUZZ_CHECK(out.str().empty() && err.str().empty(), out.str() + err.str());
    const fenceline::content::Pack* pack = fenceline::content::FindPack(options.pack);
    FUZZ_CHECK(pack != nullptr, "an unknown pack runs: " + options.pack);
    FUZZ_CHECK(options.level >= 0 && static_cast<std::size_t>(options.level) < pack->levels.size(),
               "level " + std::to_string(options.level));
    FUZZ_CHECK(std::isfinite(options.screenshotAt) && options.screenshotAt >= 0.0,
               "screenshot at " + std::to_string(options.screenshotAt));
    FUZZ_CHECK(!options.tutorial || pack->tutorial, "a tutorial on pack " + options.pack);
    if (options.headless) {
      FUZZ_CHECK(options.scriptPath.empty() == options.autoplay, "headless needs a script or the bot, not both");
      FUZZ_CHECK(options.screenshotPath.empty(), "headless with a screenshot");
    }
    if (options.autoplay) {
      FUZZ_CHECK(!options.headless || options.rounds > 0, "the bot headless without a number of rounds");
      FUZZ_CHECK(options.autoplayMix >= 0.0 && options.autoplayMix <= 1.0,
                 "mix " + std::to_string(options.autoplayMix));
      FUZZ_CHECK(options.autoplayTaps >= 0.0 && options.autoplayTaps <= 1.0,
                 "taps " + std::to_string(options.autoplayTaps));
    }
  } else if (*done == 0) {
    FUZZ_CHECK(err.str().empty() && !out.str().empty(), err.str());
  } else {
    FUZZ_CHECK(*done == 2, "exit " + std::to_string(*done));
    FUZZ_CHECK(out.str().empty(), out.str());
    const std::string e = err.str();
    FUZZ_CHECK(e.rfind("fenceline: ", 0) == 0, e);
    // The words of the command line may hold line ends themselves, so the
    // message is only known to come before the usage.
    FUZZ_CHECK(e.find("\n\n") != std::string::npos && e.find("Usage:") != std::string::npos,
               "a message, then the usage: " + e);
  }
  return 0;
}
