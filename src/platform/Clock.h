#pragma once
// The game clock: a fixed frame step and an integer frame count.
//
// Game time is frame * step, computed from the integer count, so it never
// drifts. Frame 0 runs at time 0; creation steps run before it, also at
// time 0. Between frames the clock reads the time of the frame last run.

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

class GameClock {
 public:
  explicit GameClock(double step = 1.0 / 60.0) : step_(step) {}

  double step() const { return step_; }
  float deltaTime() const { return static_cast<float>(step_); }
  // Index of the frame being run, or of the last one run between frames.
  std::int64_t frame() const { return frame_; }
  // Index of the next frame to run (the current one + 1 during a frame).
  std::int64_t nextFrame() const { return framesRun_ == 0 && !inFrame_ ? 0 : frame_ + 1; }
  std::int64_t framesRun() const { return framesRun_; }
  double time() const { return static_cast<double>(frame_) * step_; }
  double TimeOf(std::int64_t frame) const { return static_cast<double>(frame) * step_; }

  // Whole frames a wait of `seconds` spans: the first frame whose time has
  // reached now + seconds. A tolerance of 1e-4 frames keeps float literals
  // such as 0.3f on frame 18 rather than 19.
  // No positive length (zero, negative, NaN): none. A wait too long for any
  // run (infinite included) is capped where frame + wait cannot overflow.
  std::int64_t FramesFor(double seconds) const {
    if (!(seconds > 0.0)) return 0;
    constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max() / 2;
    const double frames = std::ceil(seconds / step_ - 1e-4);
    return frames < static_cast<double>(kNever) ? static_cast<std::int64_t>(frames) : kNever;
  }
  // The frame a wait of `seconds` started now ends on (always a frame still to run).
  std::int64_t DueFrame(double seconds) const {
    const std::int64_t due = frame_ + FramesFor(seconds);
    return due < nextFrame() ? nextFrame() : due;
  }

  // Called by the frame loop.
  void BeginFrame() {
    if (framesRun_ > 0) ++frame_;
    inFrame_ = true;
  }
  void EndFrame() {
    ++framesRun_;
    inFrame_ = false;
  }

 private:
  double step_;
  std::int64_t frame_ = 0;
  std::int64_t framesRun_ = 0;
  // During frame 0 no frame has finished yet, but the next one is frame 1:
  // without this a one-frame wait in frame 0 would come due in frame 0 again.
  bool inFrame_ = false;
};

}  // namespace platform
