#pragma once
// Where a swipe goes near the open ends of the wall line, on the board
// plane (x, z). An open end is a corner of the pad lattice. Close to a
// corner the touch zones of the walls that meet there crowd together and a
// finger a little off the line grazes the wrong one, so there the way the
// pointer goes decides instead: the pointer comes within `radius` of the
// corner, and the point where it leaves that disc again gives the direction
// of the next wall. The pointer's path between two events is a straight
// segment, so a fast swipe that jumps far between events is followed too.
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace fenceline {

class SwipeTracer {
 public:
  // The pointer left the disc of open end `end` at `at`, parameter `t` of
  // the segment it was following.
  struct Exit {
    std::size_t end;
    platform::Vec2 at;
    float t;
  };

  float radius = 0.6f;  // of the disc round each open end

  // The line's open ends now. An end that stays open keeps what the pointer
  // did near it; a newly opened one counts as come near when the pointer
  // (at `pointer`) is inside its disc. With `fresh` (a new press) every end
  // starts over from where the pointer is.
  void SetEnds(const std::vector<platform::Vec2>& ends, platform::Vec2 pointer, bool fresh);
  const std::vector<platform::Vec2>& ends() const { return ends_; }

  // Follows the pointer along the segment from `from` to `to`, from the
  // segment's parameter `tStart` on, and returns the first point where it
  // leaves the disc of an end it had come near; the end then counts as
  // left. Nothing when it leaves none before `to`.
  std::optional<Exit> Follow(platform::Vec2 from, platform::Vec2 to, float tStart);

  // Whether `p` lies inside the disc of an open end.
  bool Inside(platform::Vec2 p) const;

  // Of the four directions of the lattice (+x, -x, +z, -z), the one nearest
  // to `d`.
  static platform::Vec2 NearestAxis(platform::Vec2 d);

 private:
  std::vector<platform::Vec2> ends_;
  std::vector<bool> near_;
};

}  // namespace fenceline
