#include "solver/TurnPlanner.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace fenceline::solver {

namespace {

constexpr std::array<Pad, 4> kSteps = {Pad{1, 0}, Pad{-1, 0}, Pad{0, 1}, Pad{0, -1}};  // Up, Down, Right, Left
constexpr int kFarRow = kRows - 1;
constexpr int kSwipeClimb = 2;    // rows a swipe climbs at most
constexpr int kOpponentWalk = 3;  // pads the opponent walks a turn

bool OnGrid(Pad p) { return p.c >= 0 && p.c < kRows && p.r >= 0 && p.r < kColumns; }

// The wall position between two neighbouring pads.
WallPlace Between(Pad a, Pad b) {
  if (b.c == a.c + 1) return Top(b.c, a.r);
  if (b.c == a.c - 1) return Top(a.c, a.r);
  if (b.r == a.r + 1) return Side(a.c, b.r);
  return Side(a.c, a.r);
}

// A figure walking from `from` over `pads`, each the neighbour of the one
// before: it stops on the last pad before a raised wall, and loses the
// round if it runs into `other`.
Walk WalkOver(const Topology& raised, Pad from, const std::vector<Pad>& pads, std::optional<Pad> other) {
  Pad at = from;
  for (const Pad next : pads) {
    if (raised.Raised(Between(at, next))) break;
    if (other && next == *other) return {at, TurnResult::Lost};
    at = next;
  }
  return {at, TurnResult::Going};
}

int PadIndex(Pad p) { return kColumns * p.c + p.r; }

struct Key {
  int player, opponent, turns, pathPads;
  std::array<std::uint64_t, 2> walls;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.player) | static_cast<std::uint64_t>(k.opponent + 1) << 8 |
                      static_cast<std::uint64_t>(k.turns) << 16 | static_cast<std::uint64_t>(k.pathPads) << 24;
    h ^= k.walls[0] * 0x9E3779B97F4A7C15ull;
    h ^= (k.walls[1] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// A depth-first search over moves and walls for a win within `horizon`
// moves, remembering the move turns it found no win from, within a budget
// of positions.
class Search {
 public:
  Search(int* budget, int horizon) : budget_(*budget), horizon_(horizon) {}

  bool FromMove(const TurnBoard& board, TurnMove* first, int depth = 0) {
    const int moves = std::min(board.turnsLeft, horizon_ - depth);
    if (--budget_ < 0 || moves <= 0) return false;
    const int climb = board.paths ? board.pathPads + (moves - 1) * kLaterPathPads : kSwipeClimb * moves;
    if (kFarRow - board.player.c > climb) return false;
    const Key key{PadIndex(board.player), board.opponent ? PadIndex(*board.opponent) : -1, moves, board.pathPads,
                  board.raised.RaisedBits()};
    if (lost_.count(key) > 0) return false;

    struct Option {
      TurnMove move;
      Walk walk;
    };
    std::vector<Option> options;
    for (TurnMove& m : TurnPlanner::Moves(board)) {
      const Walk w = TurnPlanner::PlayMove(board, m);
      options.push_back({std::move(m), w});
    }
    // Wins first, then the moves that climb highest.
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) {
      if ((a.walk.result == TurnResult::Won) != (b.walk.result == TurnResult::Won)) {
        return a.walk.result == TurnResult::Won;
      }
      return a.walk.at.c > b.walk.at.c;
    });
    for (const Option& o : options) {
      if (o.walk.result == TurnResult::Lost) continue;
      if (o.walk.result == TurnResult::Won) {
        if (first) *first = o.move;
        return true;
      }
      TurnBoard next = board;
      next.player = o.walk.at;
      next.turnsLeft -= 1;
      next.pathPads = kLaterPathPads;
      if (next.opponent) {
        const Walk answer = TurnPlanner::OpponentWalk(next);
        if (answer.result == TurnResult::Lost) continue;
        next.opponent = answer.at;
      }
      if (FromWall(next, nullptr, depth + 1)) {
        if (first) *first = o.move;
        return true;
      }
      if (budget_ < 0) return false;
    }
    lost_.insert(key);
    return false;
  }

  bool FromWall(const TurnBoard& board, WallPlace* first, int depth = 0) {
    const std::vector<WallPlace> walls = TurnPlanner::WallChoices(board);
    if (walls.empty()) return FromMove(board, nullptr, depth);  // nowhere left for a wall
    for (const WallPlace& w : walls) {
      TurnBoard next = board;
      next.raised.Raise(w);
      if (FromMove(next, nullptr, depth)) {
        if (first) *first = w;
        return true;
      }
      if (budget_ < 0) return false;
    }
    return false;
  }

 private:
  int& budget_;
  int horizon_;
  std::unordered_set<Key, KeyHash> lost_;
};

}  // namespace

std::vector<Pad> TurnPlanner::Reach(Pad from, int direction) {
  std::vector<Pad> pads;
  const Pad step = kSteps.at(static_cast<std::size_t>(direction));
  for (int k = 1; k <= kSwipeClimb; ++k) {
    const Pad p{from.c + step.c * k, from.r + step.r * k};
    if (OnGrid(p)) pads.push_back(p);
  }
  return pads;
}

std::vector<TurnMove> TurnPlanner::Moves(const TurnBoard& board) {
  std::vector<TurnMove> moves;
  if (!board.paths) {
    for (int d = 0; d < 4; ++d) {
      if (!Reach(board.player, d).empty()) moves.push_back({d, {}});
    }
    return moves;
  }
  // Paths over neighbouring pads, no pad twice, off the opponent's pad;
  // of those whose walk ends on the same pad, the first stands for all.
  // The walk is followed as the path grows: once a wall has stopped it,
  // every way the path goes on ends alike, and one will do.
  std::array<bool, kPads> used{};
  std::array<bool, kPads> ends{};
  std::array<Pad, kPads> path{};
  int length = 0;
  used[static_cast<std::size_t>(PadIndex(board.player))] = true;
  auto grow = [&](auto& self, Pad at, Pad walkedTo, bool stopped) -> bool {
    if (length == board.pathPads) {
      auto& seen = ends[static_cast<std::size_t>(PadIndex(walkedTo))];
      if (!seen) {
        seen = true;
        moves.push_back({-1, std::vector<Pad>(path.begin(), path.begin() + length)});
      }
      return true;
    }
    for (const Pad step : kSteps) {
      const Pad next{at.c + step.c, at.r + step.r};
      if (!OnGrid(next) || used[static_cast<std::size_t>(PadIndex(next))]) continue;
      if (board.opponent && next == *board.opponent) continue;
      const bool stops = stopped || board.raised.Raised(Between(at, next));
      used[static_cast<std::size_t>(PadIndex(next))] = true;
      path[static_cast<std::size_t>(length++)] = next;
      const bool finished = self(self, next, stops ? walkedTo : next, stops);
      --length;
      used[static_cast<std::size_t>(PadIndex(next))] = false;
      if (finished && stopped) return true;
    }
    return false;
  };
  if (board.pathPads > 0 && board.pathPads < kPads) grow(grow, board.player, board.player, false);
  return moves;
}

Walk TurnPlanner::PlayMove(const TurnBoard& board, const TurnMove& move) {
  const Walk w = WalkOver(board.raised, board.player, board.paths ? move.path : Reach(board.player, move.direction),
                          board.opponent);
  if (w.result == TurnResult::Lost) return w;
  if (w.at.c == kFarRow) return {w.at, TurnResult::Won};
  if (board.turnsLeft <= 1) return {w.at, TurnResult::Lost};
  return w;
}

Walk TurnPlanner::OpponentWalk(const TurnBoard& board) {
  if (!board.opponent) return {board.player, TurnResult::Going};
  const Pad from = *board.opponent;
  std::vector<Pad> pads;
  for (int d = 1; d <= kOpponentWalk && from.c - d >= 0; ++d) pads.push_back({from.c - d, from.r});
  const Walk w = WalkOver(board.raised, from, pads, board.player);
  if (w.result == TurnResult::Lost) return w;
  if (w.at.c == 0) return {w.at, TurnResult::Lost};
  return w;
}

std::vector<WallPlace> TurnPlanner::WallChoices(const TurnBoard& board) {
  std::vector<WallPlace> walls;
  if (board.opponent) {
    for (int c = board.opponent->c; c >= 1; --c) {
      const WallPlace w = Top(c, board.opponent->r);
      if (!board.raised.Raised(w)) walls.push_back(w);
    }
  }
  // Out of everybody's way: a side wall on the far row, which the player
  // never walks along (reaching the row wins), or on the near row.
  const std::array<WallPlace, 6> kAside = {Side(6, 1), Side(6, 2), Side(6, 3), Side(0, 1), Side(0, 2), Side(0, 3)};
  for (const WallPlace& w : kAside) {
    if (!board.raised.Raised(w)) {
      walls.push_back(w);
      return walls;
    }
  }
  for (int id = 0; id < kWalls; ++id) {
    const WallPlace w = WallPlace::FromId(id);
    if (!board.raised.Raised(w) && std::find(walls.begin(), walls.end(), w) == walls.end()) {
      walls.push_back(w);
      break;
    }
  }
  return walls;
}

// The plans are looked for shortest first: the fewer moves a plan takes,
// the fewer the game has to play as the plan expects.
std::optional<TurnMove> TurnPlanner::WinningMove(const TurnBoard& board, int budget) {
  for (int horizon = 1; horizon <= board.turnsLeft && budget > 0; ++horizon) {
    Search search(&budget, horizon);
    TurnMove move;
    if (search.FromMove(board, &move)) return move;
  }
  return std::nullopt;
}

std::optional<WallPlace> TurnPlanner::WinningWall(const TurnBoard& board, int budget) {
  if (WallChoices(board).empty()) return std::nullopt;
  for (int horizon = 1; horizon <= board.turnsLeft && budget > 0; ++horizon) {
    Search search(&budget, horizon);
    WallPlace wall{};
    if (search.FromWall(board, &wall)) return wall;
  }
  return std::nullopt;
}

}  // namespace fenceline::solver
