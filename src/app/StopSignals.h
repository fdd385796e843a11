#pragma once
// SIGINT and SIGTERM: the end of a run asked from outside.
//
// The handler only notes the signal. The run loops ask for it between
// frames, where every record is whole and flushed, and end the run there:
// the window closes as if its close button was pressed, the headless run
// ends as the signal would have ended it. A second signal ends the process
// at once, so a run blocked in a write to a pipe nobody reads can still be
// stopped.

namespace fenceline {

class StopSignals {
 public:
  // Takes SIGINT and SIGTERM for the rest of the process and unblocks them
  // (a signal already waiting is noted at once). A signal the process was
  // started with ignored stays ignored, as a shell's background job expects.
  static void Install();
  // The signal noted since Install, or 0.
  static int Pending();
  // Ends the process as `signal` would have, with its default action.
  [[noreturn]] static void EndAsSignalled(int signal);
};

}  // namespace fenceline
