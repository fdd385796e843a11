// The script parser on any bytes. A refused script names its file and a
// line that exists, in one short line, and keeps no command; an accepted
// one holds only what the format allows, every value within its limits,
// and reads back the same when written out again.

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "app/Script.h"

namespace {

using fenceline::ParseScript;
using fenceline::Script;
using fenceline::ScriptCommand;
using fenceline::ScriptLine;

constexpr const char* kPath = "fuzz.script";

// Lines as an editor counts them: a last line without its LF still counts.
int LineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

// True when every character is one a script may hold: no control
// character but tab, LF, and a CR right before an LF or the end.
bool OnlyAllowedCharacters(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\t' || c == '\n') continue;
    if (c == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) continue;
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool SameBits(const ScriptCommand& a, const ScriptCommand& b) {
  return a.kind == b.kind && std::memcmp(&a.seconds, &b.seconds, sizeof a.seconds) == 0 && a.frames == b.frames &&
         std::memcmp(&a.point, &b.point, sizeof a.point) == 0;
}

void CheckRefused(const std::string& text, const Script& script, const std::string& error) {
  const std::string prefix = std::string(kPath) + ":";
  FUZZ_CHECK(error.rfind(prefix, 0) == 0, error);
  std::size_t i = prefix.size();
  long line = 0;
  while (i < error.size() && error[i] >= '0' && error[i] <= '9' && line < 1000000000)
    line = line * 10 + (error[i++] - '0');
  FUZZ_CHECK(error.compare(i, 2, ": ") == 0, error);
  FUZZ_CHECK(line >= 1 && line <= LineCount(text), fmt::format("line {} of {}: {}", line, LineCount(text), error));
  FUZZ_CHECK(error.size() > i + 2, "an error says what is wrong");
  for (char c : error) {
    FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "an error is one printable line: " + error);
  }
  // The fixed wording plus a word quoted to 40 characters (four bytes at
  // most in UTF-8), however long the word is.
  FUZZ_CHECK(error.size() <= prefix.size() + 10 + 120 + 40 * 4, error.substr(0, 300));
  FUZZ_CHECK(script.commands.empty(), "a refused script keeps no command");
}

void CheckAccepted(const std::string& text, const Script& script) {
  FUZZ_CHECK(OnlyAllowedCharacters(text), "a control character was let through");
  int lastLine = 0;
  std::string rewritten;
  for (const ScriptCommand& c : script.commands) {
    FUZZ_CHECK(c.line > lastLine && c.line <= LineCount(text), fmt::format("line {} after {}", c.line, lastLine));
    lastLine = c.line;
    FUZZ_CHECK(c.seconds >= 0.0 && c.seconds <= 86400.0, fmt::format("wait {}", c.seconds));
    FUZZ_CHECK(c.frames >= 0 && c.frames <= 5184000, fmt::format("frames {}", c.frames));
    for (int i = 0; i < 3; ++i) FUZZ_CHECK(std::isfinite(c.point[i]), fmt::format("a point of {}", ScriptLine(c)));
    rewritten += ScriptLine(c) + "\n";
  }
  Script again;
  std::string error;
  FUZZ_CHECK(ParseScript(kPath, rewritten, again, error), error + "\n" + rewritten);
  FUZZ_CHECK(again.commands.size() == script.commands.size(), rewritten);
  for (std::size_t i = 0; i < again.commands.size(); ++i) {
    FUZZ_CHECK(SameBits(again.commands[i], script.commands[i]), ScriptLine(script.commands[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Script script;
  std::string error;
  if (ParseScript(kPath, text, script, error)) {
    CheckAccepted(text, script);
  } else {
    CheckRefused(text, script, error);
  }
  return 0;
}
