#pragma once
// Plays a checked script against a running session: pointer events are
// delivered at once, between frames; waits and frame counts run frames
// through the caller's frame function (the headless loop, or the window's).
// Records go out as "TIME<TAB>CHANNEL<TAB>TEXT" lines.

#include <functional>
#include <ostream>
#include <string>

#include "app/Script.h"
#include "app/Session.h"

namespace fenceline {

class RecordWriter {
 public:
  RecordWriter(std::ostream& out, const platform::GameClock& clock) : out_(out), clock_(clock) {}
  void Write(std::string_view channel, std::string_view text);

 private:
  std::ostream& out_;
  const platform::GameClock& clock_;
};

// Routes the session's log channels to the writer: LOG always, AUDIO and
// HAPTIC when the options trace them.
void AttachRecords(Session& session, RecordWriter& writer);

class ScriptPlayer {
 public:
  ScriptPlayer(const Script& script, Session& session, RecordWriter& writer)
      : script_(script), session_(session), writer_(writer) {}
  // Runs the whole script. Returns 0, or 2 with a message on `err` when a
  // command cannot be carried out (no main camera for a world point).
  int Run(const std::function<void()>& runFrame, std::ostream& err);

 private:
  const Script& script_;
  Session& session_;
  RecordWriter& writer_;
};

// The whole headless run of `--headless --script FILE`.
int RunHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fenceline
