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

// Records are gathered while a frame or a command runs and reach the
// stream at Flush, together and flushed, so that a run killed between two
// flushes leaves whole records, and one whose stdout is watched shows each
// frame's records as the frame ends.
class RecordWriter {
 public:
  RecordWriter(std::ostream& out, const platform::GameClock& clock) : out_(out), clock_(clock) {}
  ~RecordWriter() { Flush(); }
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void Write(std::string_view channel, std::string_view text);
  // Hands the records gathered since the last flush to the stream and
  // flushes it; does nothing when there are none.
  void Flush();

 private:
  std::ostream& out_;
  const platform::GameClock& clock_;
  std::string pending_;  // keeps its capacity: no allocation a frame once warm
};

// Routes the session's log channels to the writer: LOG always, AUDIO and
// HAPTIC when the options trace them.
void AttachRecords(Session& session, RecordWriter& writer);

class ScriptPlayer {
 public:
  ScriptPlayer(const Script& script, Session& session, RecordWriter& writer)
      : script_(script), session_(session), writer_(writer) {}
  // Runs the whole script, flushing the writer after every command. Returns
  // 0, or 2 with a message on `err` when a command cannot be carried out (no
  // main camera for a world point).
  int Run(const std::function<void()>& runFrame, std::ostream& err);

  // Runs after every command, once its records are flushed.
  std::function<void()> afterCommand;

 private:
  const Script& script_;
  Session& session_;
  RecordWriter& writer_;
};

// The whole headless run of `--headless --script FILE`. Records are flushed
// at the end of every frame and command; on SIGINT or SIGTERM (see
// StopSignals) the run ends there, its records whole, as the signal would
// have ended it.
int RunHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fenceline
