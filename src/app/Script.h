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
  double seconds = 0.0;        // wait
  std::int64_t frames = 0;     // frames
  platform::Vec3 point{0.0f};  // screen x, y (z unused) or world x, y, z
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
// or from standard input when `path` is "-". On failure returns false and
// sets `error` to "FILE:LINE: what is wrong" (LINE 0 when the file cannot
// be read).
bool LoadScript(const std::string& path, Script& script, std::string& error);
bool ParseScript(const std::string& path, const std::string& text, Script& script, std::string& error);

}  // namespace fenceline
