#include "app/Script.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace fenceline {

namespace {

// The longest wait a script may ask for: a day of game time. Anything
// longer is a typo or a runaway value, and would run for hours printing
// nothing.
constexpr double kMaxWaitSeconds = 24.0 * 60.0 * 60.0;
constexpr std::int64_t kMaxFrames = 24 * 60 * 60 * 60;  // a day at the fixed 1/60 s step
// An error quotes at most this many characters of the word it is about.
constexpr std::size_t kQuoteChars = 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as the scripts write them: an optional sign, digits with
// an optional fraction (or a fraction alone), an optional exponent. No hex,
// no "inf" or "nan", nothing around it.
bool IsDecimal(std::string_view w) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < w.size() && IsDigit(w[i])) ++i;
    return i - start;
  };
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < w.size() && w[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == w.size();
}

// The word as the game keeps it. strtod and strtof round correctly and
// report both overflow and underflow as ERANGE; only overflow is a fault, a
// tiny number becomes the subnormal or zero it rounds to, so errno is not
// asked. The program never sets a locale, so the decimal point is '.'.
//
// A wait is a double; a number too large for one reads as an infinity of
// its sign, which the wait's own limits refuse.
bool ParseDouble(std::string_view word, double& out) {
  if (!IsDecimal(word)) return false;
  const std::string s(word);
  out = std::strtod(s.c_str(), nullptr);
  return true;
}

// Screen and world points are floats: a number past the largest float is
// refused rather than turned into an infinity.
enum class Number { Ok, NotDecimal, TooLarge };

Number ParseFloat(std::string_view word, float& out) {
  if (!IsDecimal(word)) return Number::NotDecimal;
  const std::string s(word);
  out = std::strtof(s.c_str(), nullptr);
  return std::isfinite(out) ? Number::Ok : Number::TooLarge;
}

// A whole number of 0 or more, in digits only. Returns false for anything
// else; `tooLarge` tells a number past `limit` apart from a bad word.
bool ParseCount(std::string_view word, std::int64_t limit, std::int64_t& out, bool& tooLarge) {
  tooLarge = false;
  if (word.empty()) return false;
  std::int64_t v = 0;
  for (char c : word) {
    if (!IsDigit(c)) return false;
    if (!tooLarge) {
      v = v * 10 + (c - '0');
      tooLarge = v > limit;  // stops before v can overflow
    }
  }
  out = v;
  return true;
}

// The word in quotes, cut after kQuoteChars characters with "..." to show
// that it goes on. A character is a byte and the UTF-8 continuation bytes
// after it, at most four bytes in all, so a valid word is never cut inside
// a character and no word, valid or not, gives more than 4 x 40 bytes.
std::string Quoted(std::string_view word) {
  auto continues = [&](std::size_t i) {
    return i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80;
  };
  std::size_t end = 0;
  for (std::size_t chars = 0; end < word.size(); ++chars) {
    if (chars == kQuoteChars) return fmt::format("\"{}...\"", word.substr(0, end));
    const std::size_t start = end++;
    while (end - start < 4 && continues(end)) ++end;
  }
  return fmt::format("\"{}\"", word);
}

// The first character a script line may not hold, or npos. Only a tab of
// the control characters separates words; a CR is allowed only right
// before the line end and has been taken off already.
std::size_t FindForbidden(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return i;
  }
  return std::string_view::npos;
}

std::string ForbiddenMessage(char c) {
  if (c == '\r') return "a CR may only come right before the line end";
  return fmt::format("control character 0x{:02X}; only spaces and tabs separate words", static_cast<unsigned char>(c));
}

// Splits a line at spaces and tabs.
void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
}

struct CommandInfo {
  const char* name;
  ScriptCommand::Kind kind;
  int args;
};

constexpr CommandInfo kCommands[] = {
    {"wait", ScriptCommand::Kind::Wait, 1},
    {"frames", ScriptCommand::Kind::Frames, 1},
    {"down", ScriptCommand::Kind::Down, 2},
    {"drag", ScriptCommand::Kind::Drag, 2},
    {"up", ScriptCommand::Kind::Up, 2},
    {"down-world", ScriptCommand::Kind::DownWorld, 3},
    {"drag-world", ScriptCommand::Kind::DragWorld, 3},
    {"up-world", ScriptCommand::Kind::UpWorld, 3},
    {"dump", ScriptCommand::Kind::Dump, 0},
};

// Reads one line's command into `cmd`, or returns what is wrong with it.
std::string ParseCommand(const std::vector<std::string_view>& w, ScriptCommand& cmd) {
  const CommandInfo* command = nullptr;
  for (const CommandInfo& s : kCommands) {
    if (w[0] == s.name) command = &s;
  }
  if (!command) return fmt::format("unknown command {}", Quoted(w[0]));
  const int given = static_cast<int>(w.size()) - 1;
  if (given != command->args) {
    return fmt::format("\"{}\" takes {} argument{}, got {}", command->name, command->args,
                       command->args == 1 ? "" : "s", given);
  }
  cmd.kind = command->kind;
  switch (command->kind) {
    case ScriptCommand::Kind::Wait: {
      if (!ParseDouble(w[1], cmd.seconds) || cmd.seconds < 0.0) {
        return fmt::format("\"wait\" needs a number of seconds of 0 or more, got {}", Quoted(w[1]));
      }
      if (cmd.seconds > kMaxWaitSeconds) {
        return fmt::format("\"wait\" is limited to one day of game time ({} seconds), got {}", kMaxWaitSeconds,
                           Quoted(w[1]));
      }
      break;
    }
    case ScriptCommand::Kind::Frames: {
      bool tooLarge = false;
      if (!ParseCount(w[1], kMaxFrames, cmd.frames, tooLarge)) {
        return fmt::format("\"frames\" needs a whole number of 0 or more, got {}", Quoted(w[1]));
      }
      if (tooLarge) {
        return fmt::format("\"frames\" is limited to one day of game time ({} frames), got {}", kMaxFrames,
                           Quoted(w[1]));
      }
      break;
    }
    case ScriptCommand::Kind::Dump:
      break;
    default:
      for (int i = 0; i < command->args; ++i) {
        const std::string_view word = w[static_cast<std::size_t>(i) + 1];
        switch (ParseFloat(word, cmd.point[i])) {
          case Number::Ok:
            break;
          case Number::NotDecimal:
            return fmt::format("\"{}\" needs numbers, got {}", command->name, Quoted(word));
          case Number::TooLarge:
            return fmt::format("\"{}\" needs numbers a 32-bit float can hold, got {}", command->name, Quoted(word));
        }
      }
      break;
  }
  return {};
}

// Reads the whole stream into `text`, stopping at the size limit (an
// endless device such as /dev/zero must not eat the memory).
bool ReadAll(std::istream& in, std::string& text, bool& tooLarge) {
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
      tooLarge = true;
      return false;
    }
  }
  return !in.bad();
}

}  // namespace

bool ParseScript(const std::string& path, const std::string& text, Script& script, std::string& error) {
  script.path = path;
  script.commands.clear();
  std::vector<std::string_view> words;
  int lineNo = 0;
  for (std::size_t start = 0; start < text.size() || lineNo == 0;) {
    ++lineNo;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    auto fail = [&](const std::string& what) {
      error = fmt::format("{}:{}: {}", path, lineNo, what);
      script.commands.clear();
      return false;
    };
    if (const std::size_t bad = FindForbidden(line); bad != std::string_view::npos) {
      return fail(ForbiddenMessage(line[bad]));
    }
    SplitWords(line, words);
    if (words.empty() || words[0][0] == '#') continue;
    ScriptCommand cmd{ScriptCommand::Kind::Dump, lineNo};
    if (std::string what = ParseCommand(words, cmd); !what.empty()) return fail(what);
    script.commands.push_back(cmd);
  }
  return true;
}

std::string ScriptLine(const ScriptCommand& command) {
  const CommandInfo* info = nullptr;
  for (const CommandInfo& s : kCommands) {
    if (s.kind == command.kind) info = &s;
  }
  if (!info) return {};
  switch (command.kind) {
    case ScriptCommand::Kind::Wait:
      return fmt::format("wait {}", command.seconds);
    case ScriptCommand::Kind::Frames:
      return fmt::format("frames {}", command.frames);
    default: {
      std::string line = info->name;
      for (int i = 0; i < info->args; ++i) fmt::format_to(std::back_inserter(line), " {}", command.point[i]);
      return line;
    }
  }
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
  const bool fromStdin = path == "-";
  const std::string name = fromStdin ? std::string(kStdinName) : path;
  std::string text;
  bool tooLarge = false;
  bool read = false;
  if (fromStdin) {
    read = ReadAll(std::cin, text, tooLarge);
  } else {
    // Any file that reads: a regular one, a pipe, /dev/stdin. A directory
    // opens on Linux but reads nothing; say so rather than run nothing.
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
    read = in.is_open() && ReadAll(in, text, tooLarge);
  }
  if (tooLarge) {
    error = fmt::format("{}:0: the script file is larger than {} MiB", name, kMaxScriptBytes >> 20);
    return false;
  }
  if (!read) {
    error = fmt::format("{}:0: cannot read the script file", name);
    return false;
  }
  return ParseScript(name, text, script, error);
}

}  // namespace fenceline
