#pragma once
// The runner's output: one record a line, "TIME<TAB>CHANNEL<TAB>TEXT",
// TIME being the game time of the frame last run (see docs/scripting.md).
// A backslash, tab, line feed or carriage return in a TEXT other than
// DUMP's JSON is written as \\, \t, \n or \r.

#include <ostream>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "platform/Clock.h"

namespace fenceline {

//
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
  std::string escaped_;  // kept, so that escaping a text does not allocate each time
  std::string pending_;  // the same: no allocation a frame once warm
};

// Routes the session's log channels to the writer: LOG always, AUDIO,
// HAPTIC and WINDOW when the options trace them.
void AttachRecords(Session& session, RecordWriter& writer);

}  // namespace fenceline
