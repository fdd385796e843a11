#include "app/Script.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fenceline {

namespace {

bool ParseNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(word.c_str(), &end);
  return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

bool ParseCount(const std::string& word, std::int64_t& out) {
  if (word.empty() || word[0] == '-' || word[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (errno != 0 || end != word.c_str() + word.size()) return false;
  out = v;
  return true;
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
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& what) {
      error = fmt::format("{}:{}: {}", path, lineNo, what);
      return false;
    };
    const CommandInfo* command = nullptr;
    for (const CommandInfo& s : kCommands) {
      if (w[0] == s.name) command = &s;
    }
    if (!command) return fail(fmt::format("unknown command \"{}\"", w[0]));
    const int given = static_cast<int>(w.size()) - 1;
    if (given != command->args) {
      return fail(fmt::format("\"{}\" takes {} argument{}, got {}", command->name, command->args,
                              command->args == 1 ? "" : "s", given));
    }
    ScriptCommand cmd{command->kind, lineNo};
    switch (command->kind) {
      case ScriptCommand::Kind::Wait:
        if (!ParseNumber(w[1], cmd.seconds) || cmd.seconds < 0.0) {
          return fail(fmt::format("\"wait\" needs a number of seconds of 0 or more, got \"{}\"", w[1]));
        }
        break;
      case ScriptCommand::Kind::Frames:
        if (!ParseCount(w[1], cmd.frames)) {
          return fail(fmt::format("\"frames\" needs a whole number of 0 or more, got \"{}\"", w[1]));
        }
        break;
      case ScriptCommand::Kind::Dump:
        break;
      default:
        for (int i = 0; i < command->args; ++i) {
          double v = 0.0;
          if (!ParseNumber(w[static_cast<std::size_t>(i) + 1], v)) {
            return fail(
                fmt::format("\"{}\" needs numbers, got \"{}\"", command->name, w[static_cast<std::size_t>(i) + 1]));
          }
          cmd.point[i] = static_cast<float>(v);
        }
        break;
    }
    script.commands.push_back(cmd);
  }
  return true;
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
