#pragma once
// The wall-line solver: for one board, every line the wall step allows,
// the regions each leaves, and the lines that keep the colours apart.
// Pure functions over a board description; the game's hint, --solve,
// autoplay and the tests all ask it the same way.
#include <functional>
#include <span>
#include <vector>

#include "solver/Bomb.h"
#include "solver/LineState.h"
#include "solver/Topology.h"
#include "solver/WallPlace.h"

namespace fenceline::solver {

// A board as a line sees it: the bomb pads and the walls already raised.
struct Board {
  std::vector<Bomb> bombs;
  Topology raised;
};

// Wall positions in the order they are drawn.
using Line = std::vector<WallPlace>;

// A line never selects one wall position twice, so none is longer.
inline constexpr int kLongestLine = kWalls;

// Whether the board, with `line` raised too, keeps the colours apart.
bool Separates(const Board& board, const Line& line);

struct Solution {
  int walls = 0;            // walls of the shortest separating line; 0 when none is left
  std::vector<Line> lines;  // every separating line of that length, in search order
};
// The shortest lines that go on from `from` and separate the colours.
Solution Shortest(const Board& board, const LineState& from = {});

// Calls `visit` with the wall ids and the verdict of every line the rules
// allow from `from`, of at most `maxWalls` walls, in search order (walls
// by id at each step). Returns false when some line was longer and cut.
using LineVisit = std::function<void(std::span<const int> wallIds, bool separates)>;
bool ForEachLine(const Board& board, const LineState& from, int maxWalls, const LineVisit& visit);

// Every separating line from `from` of at most `maxWalls` walls, shortest
// first.
std::vector<Line> SeparatingLines(const Board& board, const LineState& from = {}, int maxWalls = kLongestLine);

// A line the rules allow, each wall picked among the continuations by
// `pick(n)` (an index in 0..n-1); empty if none could be finished.
Line RandomLine(const LineState& from, const std::function<int(int n)>& pick);

}  // namespace fenceline::solver
