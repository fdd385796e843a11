#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace fenceline::solver {

namespace {

// Depth-first walk over the lines the rules allow. A wall already in the
// line is not taken again: it would raise nothing and only lengthen it.
class Walker {
 public:
  explicit Walker(int maxWalls) : maxWalls_(maxWalls) {}

  // `leaf(ids, topology)` for each finished line; returns nothing.
  template <class Leaf>
  void Walk(const LineState& s, const Topology& t, Leaf& leaf) {
    std::array<int, kWalls> next;
    const int n = s.Continuations(next);
    for (int i = 0; i < n; ++i) {
      const int id = next[static_cast<std::size_t>(i)];
      if (used_[static_cast<std::size_t>(id)]) continue;
      const WallPlace w = WallPlace::FromId(id);
      Topology raised = t;
      raised.Raise(w);
      path_[static_cast<std::size_t>(depth_++)] = id;
      used_.set(static_cast<std::size_t>(id));
      if (s.SetsOff(w)) {
        leaf(std::span<const int>(path_.data(), static_cast<std::size_t>(depth_)), raised);
      } else if (depth_ < maxWalls_) {
        Walk(s.After(w), raised, leaf);
      } else {
        cut_ = true;
      }
      used_.reset(static_cast<std::size_t>(id));
      --depth_;
    }
  }

  bool cut() const { return cut_; }
  // Branch and bound: no line longer than this is followed from now on.
  void Limit(int maxWalls) { maxWalls_ = maxWalls; }

 private:
  int maxWalls_;
  int depth_ = 0;
  bool cut_ = false;
  std::array<int, kLongestLine> path_{};
  std::bitset<kWalls> used_;
};

Line ToLine(std::span<const int> ids) {
  Line line;
  line.reserve(ids.size());
  for (int id : ids) line.push_back(WallPlace::FromId(id));
  return line;
}

// Past this length the walk of every length again would cost more than
// one walk that tightens its own bound.
constexpr int kDeepeningLimit = 10;

}  // namespace

bool Separates(const Board& board, const Line& line) {
  Topology t = board.raised;
  for (const WallPlace& w : line) t.Raise(w);
  return !t.Mixed(board.bombs);
}

Solution Shortest(const Board& board, const LineState& from) {
  Solution out;
  // Short lines first, one length at a time: the default boards need few
  // walls, and each pass is small.
  for (int length = 1; length <= kDeepeningLimit; ++length) {
    Walker walker(length);
    auto leaf = [&](std::span<const int> ids, const Topology& t) {
      if (static_cast<int>(ids.size()) == length && !t.Mixed(board.bombs)) out.lines.push_back(ToLine(ids));
    };
    walker.Walk(from, board.raised, leaf);
    if (!out.lines.empty()) {
      out.walls = length;
      return out;
    }
    if (!walker.cut()) return out;  // every line is shorter: none separates
  }
  // Longer lines: one walk, never deeper than the best found so far.
  Walker walker(kLongestLine);
  int best = kLongestLine + 1;
  auto leaf = [&](std::span<const int> ids, const Topology& t) {
    const int length = static_cast<int>(ids.size());
    if (length <= kDeepeningLimit || length > best || t.Mixed(board.bombs)) return;
    if (length < best) {
      best = length;
      out.lines.clear();
      walker.Limit(best);
    }
    out.lines.push_back(ToLine(ids));
  };
  walker.Walk(from, board.raised, leaf);
  if (!out.lines.empty()) out.walls = best;
  return out;
}

bool ForEachLine(const Board& board, const LineState& from, int maxWalls, const LineVisit& visit) {
  Walker walker(maxWalls);
  auto leaf = [&](std::span<const int> ids, const Topology& t) { visit(ids, !t.Mixed(board.bombs)); };
  walker.Walk(from, board.raised, leaf);
  return !walker.cut();
}

std::vector<Line> SeparatingLines(const Board& board, const LineState& from, int maxWalls) {
  std::vector<Line> lines;
  ForEachLine(board, from, maxWalls, [&](std::span<const int> ids, bool separates) {
    if (separates) lines.push_back(ToLine(ids));
  });
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.size() < b.size(); });
  return lines;
}

Line RandomLine(const LineState& from, const std::function<int(int n)>& pick) {
  // A walk can shut itself in (every continuation already in the line);
  // it is then drawn again from the start.
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    LineState s = from;
    Line line;
    std::bitset<kWalls> used;
    for (;;) {
      std::array<int, kWalls> next;
      const int all = s.Continuations(next);
      int n = 0;
      for (int i = 0; i < all; ++i) {
        const int id = next[static_cast<std::size_t>(i)];
        if (!used[static_cast<std::size_t>(id)]) next[static_cast<std::size_t>(n++)] = id;
      }
      if (n == 0) break;
      const int k = std::clamp(pick(n), 0, n - 1);
      const WallPlace w = WallPlace::FromId(next[static_cast<std::size_t>(k)]);
      used.set(static_cast<std::size_t>(w.id()));
      line.push_back(w);
      if (s.SetsOff(w)) return line;
      s = s.After(w);
    }
  }
  return {};
}

}  // namespace fenceline::solver
