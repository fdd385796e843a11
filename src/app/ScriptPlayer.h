#pragma once
// Plays a checked script against a running session: pointer events are
// delivered at once, between frames; waits and frame counts run frames
// through the caller's frame function (the headless loop, or the window's).
// DUMP records go out through the run's record writer.

#include <functional>
#include <ostream>
#include <string>

#include "app/RecordWriter.h"
#include "app/Script.h"
#include "app/Session.h"

namespace fenceline {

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

}  // namespace fenceline
