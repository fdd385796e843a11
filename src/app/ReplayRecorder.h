#pragma once
// A played session written down as a script of the headless runner, as it
// goes: every pointer event the game is handed, in order, with `frames`
// lines for the fixed steps run between them, so that the runner, given the
// same seed and launch flags (named in the leading comment), hands the game
// the same events between the same frames and plays the same rounds.
//
// Each line is flushed as it is written: a session that crashes or is
// killed leaves a script that replays it up to its last second. Steps run
// without input are written a second at a time for that reason, which also
// keeps every `frames` line far inside the runner's one-day limit however
// long the window stays idle.

#include <cstdint>
#include <ostream>
#include <string_view>

#include "app/LaunchOptions.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace fenceline {

class ReplayRecorder {
 public:
  // Steps gathered before they are written without an event to wait for.
  static constexpr std::int64_t kFramesALine = 60;

  ReplayRecorder(std::ostream& out, const platform::GameClock& clock) : out_(out), clock_(clock) {}

  // The leading comment: what the recording is and the command that replays it.
  void Begin(const LaunchOptions& options);

  // An event as the scene is handed it. A release is written as `up`, which
  // the runner follows with the end of the drag; the end of the drag that
  // follows it here is therefore not written again.
  void Pointer(platform::PointerKind kind, platform::Vec2 screen);
  // A `dump` at this point of the session.
  void Dump();
  // A comment at this point, for the reader: what a key did, that the
  // window went away. It plays no part in the replay.
  void Note(std::string_view text);

  // After every frame the session runs.
  void FrameRun();
  // The steps since the last line; the session is over.
  void End();

  // A write failed (a full disk, a closed pipe): nothing more is written.
  bool failed() const { return failed_; }

 private:
  void CatchUp();
  void Line(std::string_view text);

  std::ostream& out_;
  const platform::GameClock& clock_;
  std::int64_t written_ = 0;  // frames accounted for by the lines so far
  bool failed_ = false;
};

}  // namespace fenceline
