#pragma once
// Scripts of the headless runner: one command a line (see docs/scripting.md).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace fenceline {

struct ScriptCommand {
  enum class Kind { Wait, Frames, Down, Drag, Up, DownWorld, DragWorld, UpWorld, Dump };
  Kind kind;
  int line = 0;
  double seconds = 0.0;        // wait: 0 to one day
  std::int64_t frames = 0;     // frames: 0 to one day's worth
  platform::Vec3 point{0.0f};  // screen x, y (z unused) or world x, y, z, each a finite float
};

struct Script {
  std::string path;
  std::vector<ScriptCommand> commands;
};

// The name that standard input goes by in messages, for a path of "-".
inline constexpr std::string_view kStdinName = "<stdin>";
// Past this a script is refused: an hour of recorded touches is a few MiB.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// Reads and checks the whole script from any readable file (a pipe too),
// or from standard input when `path` is "-". On failure returns false,
// leaves no commands and sets `error` to "FILE:LINE: what is wrong" (LINE 0
// when the file cannot be read), one line that quotes at most 40
// characters of the word at fault.
bool LoadScript(const std::string& path, Script& script, std::string& error);
bool ParseScript(const std::string& path, const std::string& text, Script& script, std::string& error);

// The script line of a command, without its line end: the name and each
// number in its shortest form that reads back as the same value, so that
// parsing the line gives the command again.
std::string ScriptLine(const ScriptCommand& command);

}  // namespace fenceline
