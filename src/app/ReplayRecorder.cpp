/*
 * Writes a session as script lines, flushing each. `written_` trails the clock's frame count, and
 * the methods that add an event, dump or note first call CatchUp, so the `frames` line for the
 * steps before it comes first.
 */
#include "app/ReplayRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "app/Script.h"

namespace fenceline {

namespace {

// The runner's own limit on one `frames` line: a day of steps.
constexpr std::int64_t kMostFramesALine = 5184000;

}  // namespace

void ReplayRecorder::Begin(const LaunchOptions& options) {
  Line("# Fenceline: a session in the window, recorded as it was played.");
  Line(fmt::format("# replay: fenceline --headless --script FILE --seed {} --pack {} --level {}{}", options.seed,
                   options.pack, options.level, options.tutorial ? " --tutorial" : ""));
  Line("# Points are pixels of the 540 x 960 game screen; \"frames\" counts the game's steps between events.");
  if (options.autoplay) Line("# The bot played these rounds: its own \"autoplay\" lines are not part of the replay.");
}

void ReplayRecorder::Pointer(platform::PointerKind kind, platform::Vec2 screen) {
  using platform::PointerKind;
  ScriptCommand command{ScriptCommand::Kind::Down};
  switch (kind) {
    case PointerKind::Down:
      break;
    case PointerKind::Drag:
      command.kind = ScriptCommand::Kind::Drag;
      break;
    case PointerKind::Up:
      command.kind = ScriptCommand::Kind::Up;
      break;
    case PointerKind::EndDrag:
      return;  // part of the `up` before it
  }
  // Down, drag and up lines take two numbers, so the zero is not written.
  command.point = {screen.x, screen.y, 0.0f};
  CatchUp();
  Line(ScriptLine(command));
}

void ReplayRecorder::Dump() {
  CatchUp();
  Line("dump");
}

// The text must be a single line: only its start gets the "#", and the runner would read a second
// line as a command.
void ReplayRecorder::Note(std::string_view text) {
  CatchUp();
  Line(fmt::format("# {}", text));
}

void ReplayRecorder::FrameRun() {
  if (clock_.framesRun() - written_ >= kFramesALine) CatchUp();
}

void ReplayRecorder::End() { CatchUp(); }

void ReplayRecorder::CatchUp() {
  while (clock_.framesRun() > written_ && !failed_) {
    const std::int64_t n = std::min(clock_.framesRun() - written_, kMostFramesALine);
    Line(fmt::format("frames {}", n));
    written_ += n;
  }
}

void ReplayRecorder::Line(std::string_view text) {
  if (failed_) return;
  out_ << text << '\n';
  out_.flush();
  // Tested after the flush, so that an error held back by buffering shows on the line that met it.
  failed_ = !out_;
}

}  // namespace fenceline
