#pragma once
// One round of the real game, headless, up to and through its bombs'
// burst: the board launched on a seed, its winning line swiped through the
// real touch path, then frame by frame while the crowds come out. The
// game-frame benchmark times the frames of this round; the peer benchmark
// copies its walls, floor and burst into plain Bullet.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "solver/Solver.h"

namespace bench {

// The board whose bombs release this many figures (60 a bomb): board 0 has
// four bombs, board 2 six.
int BoardOf(int figures);

// Frames timed per round: from just after the last figure's first step to
// shortly before the good-round check ends the round, so every frame has
// the whole crowd out and nothing else going on.
inline constexpr int kCrowdFrames = 20;

// Rounds of the real game on one launch, played with the line a shortest
// separating line the solver finds, so each is won and the next board
// comes up.
class BurstRound {
 public:
  // A launch on `board`, through its first round's start.
  BurstRound(int board, std::uint64_t seed = 1);
  ~BurstRound();

  platform::Scene& scene() { return *scene_; }
  int board() const;
  // Swipes the current board's line; the bombs go off at its last wall.
  void SwipeWinningLine();
  // Draws a line through the real touch path.
  void Swipe(const fenceline::solver::Line& walls);
  // Runs frames until every one of `figures` is out and has had its first
  // physics step. Returns the frames run.
  int RunUntilOut(int figures);
  int liveFigures() const;
  // After the bombs went off: runs frames until the next round takes
  // touches.
  void FinishRound();
  // Wins rounds until `board` comes up.
  void WinUntil(int board);
  // Wins one whole cycle of the boards, back to the current one. Bullet
  // grows its island and manifold lists to the busiest step a world has
  // met, like any list, so only a world that has met its crowds runs
  // steady: the game's own world after its first rounds.
  void WarmUp();

 private:
  platform::Services services_;
  std::unique_ptr<platform::Scene> scene_;
};

// Readies the next crowd phase of `figures` figures to time: the first in
// a fresh world after its warm-up, or the same world's next visit to the
// board, the round before won and the other boards' after it. Leaves the
// round at the first timed frame.
void NextCrowd(std::unique_ptr<BurstRound>& round, int figures);

// What plain Bullet needs to play the same burst: the solid boxes standing
// when the bombs go off, and each figure with the frame whose step it first
// takes part in. Frames count from 1 after the swipe's last event.
struct BurstRecord {
  struct Box {
    platform::Vec3 centre;
    platform::Quat rotation;
    platform::Vec3 size;
    float friction;
    float restitution;
  };
  struct Figure {
    int frame;
    platform::Vec3 position;
    platform::Vec3 velocity;  // the spawn kick
  };
  std::vector<Box> boxes;
  std::vector<Figure> figures;
  int firstTimedFrame = 0;  // the first frame of the timed ones
};

// Plays the board's round once and writes down its burst.
BurstRecord RecordBurst(int figures);

}  // namespace bench
