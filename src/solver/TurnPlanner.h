#pragma once
// The turn mode's rules as a plan sees them, and a search for a plan that
// wins: pure functions over a board description, like the wall-line
// solver's. The bot asks it at every move and every wall of a turn board.
//
// A turn: the player's figure moves (a swipe steps it up to two pads one
// way; a path walks it over the next pads of a path drawn pad by pad), then
// the opponent's figure walks up to three pads down its column toward
// row 0, then the player raises one free wall. A raised wall stops a
// walking figure on the last pad it reached. The player wins on ending a
// move on the far row; the round is lost when the opponent ends a walk on
// row 0, when a walk runs into the other figure, or when the player's
// turns run out.
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/Topology.h"
#include "solver/WallPlace.h"

namespace fenceline::solver {

struct Pad {
  int c = 0;
  int r = 0;
  bool operator==(const Pad&) const = default;
};

struct TurnBoard {
  Pad player;
  std::optional<Pad> opponent;
  Topology raised;
  int turnsLeft = 1;   // moves the player has left, the next one included
  bool paths = false;  // the path variant: a move is a path of pads
  int pathPads = 4;    // pads after the first that the next path takes
};

// The pads after the player's that the path variant's later paths take.
inline constexpr int kLaterPathPads = 3;

struct TurnMove {
  int direction = -1;     // the swipe variant: Up 0 (+c), Down 1, Right 2 (+r), Left 3
  std::vector<Pad> path;  // the path variant: the pads after the player's, in order
};

enum class TurnResult { Going, Won, Lost };

struct Walk {
  Pad at;  // where the walking figure stands when it ends
  TurnResult result = TurnResult::Going;
};

class TurnPlanner {
 public:
  // The pads a swipe that way steps over, nearest first (none off the grid).
  static std::vector<Pad> Reach(Pad from, int direction);
  // Every move the player may make: the swipes that step somewhere, or
  // every path of `pathPads` neighbouring pads that keeps off the
  // opponent, one for each pad such paths end on.
  static std::vector<TurnMove> Moves(const TurnBoard& board);
  // The player's move played out: where the figure ends and whether the
  // round is won (or lost by running into the opponent, or by the last
  // turn going by).
  static Walk PlayMove(const TurnBoard& board, const TurnMove& move);
  // The opponent's walk that follows, on the board after the move.
  static Walk OpponentWalk(const TurnBoard& board);
  // The walls worth a plan's look at a wall turn: the free walls of the
  // opponent's column below it, nearest first, and one out of everybody's
  // way.
  static std::vector<WallPlace> WallChoices(const TurnBoard& board);

  // The first move of a plan that wins from a move turn, or none when the
  // search finds none within `budget` positions.
  static std::optional<TurnMove> WinningMove(const TurnBoard& board, int budget = kBudget);
  // The wall of a plan that wins from a wall turn (the move and the
  // opponent's walk of this turn done, `turnsLeft` already counting the
  // next move).
  static std::optional<WallPlace> WinningWall(const TurnBoard& board, int budget = kBudget);

  // Positions a search looks at before it gives up: a plan of today's
  // boards takes a few hundred to two thousand.
  static constexpr int kBudget = 20000;
};

}  // namespace fenceline::solver
