#pragma once
// The bot's play on a turn board: at each move and each wall it reads the
// board as it stands, asks the turn planner for a plan that wins, and
// gives the plan's first step as a finger would play it, in world points:
// a swipe from the figure's pad, a path drawn over the pads, a tap on a
// wall or a swipe along it. In a round of random moves, or where no plan
// wins, it takes a random legal move or free wall instead.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "solver/TurnPlanner.h"

namespace fenceline {

class GameManager;
class TurnController;

class AutoTurnPlayer {
 public:
  struct Gesture {
    std::vector<platform::Vec3> points;  // press to release
    std::string play;                    // the round's record of it: "Up", "path(1,0)...", "top2_1"
  };

  // Frames to let pass after the bot's last event before the next turn:
  // the game's answer to a release comes at once.
  static constexpr int kPauseFrames = 6;

  void NewRound() { actions_ = 0; }
  // The gesture for the move or wall the game waits for, or none while a
  // figure walks, input is closed, or the round has had more turns than
  // any round takes. `planned`: the planner's moves, else random ones.
  std::optional<Gesture> Next(const TurnController& turns, const GameManager& gm, bool planned,
                              platform::Random& random);

 private:
  int actions_ = 0;  // moves and walls of this round
};

}  // namespace fenceline
