#include "app/AutoTurnPlayer.h"

#include <fmt/format.h>

#include "board/GameBoard.h"
#include "board/MovePadController.h"
#include "figures/People.h"
#include "figures/TurnController.h"
#include "input/BoardReading.h"
#include "platform/Object.h"
#include "round/GameManager.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

// No turn round takes this many moves and walls: a game that keeps asking
// has stopped counting turns.
constexpr int kMostTurnActions = 100;
// A swipe: more drag events one way than the swipe step's threshold, a
// little apart, with a jitter across that leaves the other axis undecided.
constexpr int kSwipeDrags = 8;
constexpr float kSwipeStep = 0.12f;
constexpr float kSwipeJitter = 0.03f;
// A wall of the path variant is swiped along, from this far before its
// centre to as far past it.
constexpr float kWallSwipe = 0.3f;

std::optional<solver::Pad> PadOf(const platform::Ref<People>& figure) {
  const People* p = figure.get();
  const MovePadController* pad = p ? p->currentCell.get() : nullptr;
  if (!pad) return std::nullopt;
  return solver::Pad{pad->c, pad->r};
}

// The turn board in play as the planner sees it.
std::optional<solver::TurnBoard> ReadTurnBoard(const TurnController& turns, const GameManager& gm) {
  const Manager* m = Manager::instance.get();
  const auto player = PadOf(turns.playerFigure);
  if (!m || !player || !m->allFences) return std::nullopt;
  solver::TurnBoard board;
  board.player = *player;
  board.opponent = PadOf(turns.opponentFigure);
  board.raised = RaisedWalls(*m->allFences);
  board.turnsLeft = turns.turnsLeft;
  board.paths = m->gameType == 1;
  board.pathPads = gm.playerMoves;
  return board;
}

// A pad's place as a finger touches it: on the board's face, which the
// tilted camera shows elsewhere than a point above it.
platform::Vec3 Touch(const MovePadController& pad) {
  const platform::Vec3 at = pad.object().position();
  return {at.x, solver::kTouchY, at.z};
}

const char* DirectionName(int d) {
  static constexpr const char* kNames[] = {"Up", "Down", "Right", "Left"};
  return d >= 0 && d < 4 ? kNames[d] : "None";
}

// A swipe from the player's pad, or a path drawn over the pads' centres.
std::optional<AutoTurnPlayer::Gesture> MoveGesture(const solver::TurnBoard& board, const solver::TurnMove& move) {
  const MovePadController* from = GameBoard::PadInPlay(board.player.c, board.player.r);
  if (!from) return std::nullopt;
  const platform::Vec3 start = Touch(*from);
  AutoTurnPlayer::Gesture g;
  g.points.push_back(start);
  if (board.paths) {
    g.play = "path";
    for (const solver::Pad& p : move.path) {
      if (const MovePadController* pad = GameBoard::PadInPlay(p.c, p.r)) g.points.push_back(Touch(*pad));
      g.play += fmt::format("({},{})", p.c, p.r);
    }
  } else {
    static constexpr float kAlong[4][2] = {{0.0f, 1.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f}};  // x, z
    const auto d = static_cast<std::size_t>(move.direction);
    for (int k = 1; k <= kSwipeDrags; ++k) {
      const float across = (k % 2 == 0 ? 1.0f : -1.0f) * kSwipeJitter;
      const float step = kSwipeStep * static_cast<float>(k);
      g.points.push_back({start.x + kAlong[d][0] * step + kAlong[d][1] * across, start.y,
                          start.z + kAlong[d][1] * step + kAlong[d][0] * across});
    }
    g.play = DirectionName(move.direction);
  }
  return g;
}

// A tap on the wall (the swipe variant takes the touched wall), or a short
// swipe along it (the path variant draws walls as the default game does).
AutoTurnPlayer::Gesture WallGesture(const solver::TurnBoard& board, const solver::WallPlace& wall) {
  const platform::Vec3 c = wall.touch();
  AutoTurnPlayer::Gesture g;
  if (board.paths) {
    const platform::Vec3 along =
        wall.side ? platform::Vec3{0.0f, 0.0f, kWallSwipe} : platform::Vec3{kWallSwipe, 0.0f, 0.0f};
    g.points = {c - along, c, c + along};
  } else {
    g.points = {c, c};
  }
  g.play = wall.name();
  return g;
}

}  // namespace

std::optional<AutoTurnPlayer::Gesture> AutoTurnPlayer::Next(const TurnController& turns, const GameManager& gm,
                                                            bool planned, platform::Random& random) {
  const Manager* m = Manager::instance.get();
  if (!m || !m->allowShot || gm.hasFinished || turns.AnyFigureMoving()) return std::nullopt;
  const bool moveTurn = m->shotType == 0;
  const bool wallTurn = m->shotType == 1 && !turns.wallTurnOver;
  if ((!moveTurn && !wallTurn) || actions_ >= kMostTurnActions) return std::nullopt;
  const auto board = ReadTurnBoard(turns, gm);
  if (!board) return std::nullopt;
  ++actions_;
  auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random.Range(0, static_cast<int>(n))); };
  if (moveTurn) {
    std::optional<solver::TurnMove> move = planned ? solver::TurnPlanner::WinningMove(*board) : std::nullopt;
    if (!move) {
      const auto moves = solver::TurnPlanner::Moves(*board);
      if (moves.empty()) return std::nullopt;
      move = moves[pick(moves.size())];
    }
    return MoveGesture(*board, *move);
  }
  std::optional<solver::WallPlace> wall = planned ? solver::TurnPlanner::WinningWall(*board) : std::nullopt;
  if (!wall) {
    std::vector<solver::WallPlace> free;
    for (int id = 0; id < solver::kWalls; ++id) {
      const solver::WallPlace w = solver::WallPlace::FromId(id);
      if (!board->raised.Raised(w)) free.push_back(w);
    }
    if (free.empty()) return std::nullopt;
    wall = free[pick(free.size())];
  }
  return WallGesture(*board, *wall);
}

}  // namespace fenceline
