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

class RecordWriter {
 public:
  RecordWriter(std::ostream& out, const platform::GameClock& clock) : out_(out), clock_(clock) {}
  void Write(std::string_view channel, std::string_view text);

 private:
  std::ostream& out_;
  const platform::GameClock& clock_;
  std::string escaped_;  // kept, so that escaping a text does not allocate each time
};

// Routes the session's log channels to the writer: LOG always, AUDIO,
// HAPTIC and WINDOW when the options trace them.
void AttachRecords(Session& session, RecordWriter& writer);

}  // namespace fenceline
