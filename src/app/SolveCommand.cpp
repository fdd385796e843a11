#include "app/SolveCommand.h"

#include <fmt/format.h>

#include "board/GameBoard.h"
#include "solver/SwipePath.h"

namespace fenceline {

namespace {

// Plain decimals, no exponent and no negative zero: what every reader of
// the output and of scripts takes.
std::string Fixed(float v, int places) {
  std::string s = fmt::format("{:.{}f}", static_cast<double>(v), places);
  if (s.find_first_not_of("-0.") == std::string::npos) return fmt::format("{:.{}f}", 0.0, places);
  return s;
}
std::string Short(float v) {
  std::string s = Fixed(v, 3);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// The round starts to take touches after its set-up; the world half a
// second in is past the fade.
constexpr double kSettle = 0.5;
// From the boom: the 2 s good-round check and the finishing sequence that
// loads the next board after a win.
constexpr double kAfterBoom = 4.0;
constexpr float kDragSpacing = 0.1f;

}  // namespace

std::string ScriptFor(int board, const solver::Line& line) {
  std::string s = fmt::format("# board {0}: fenceline --headless --level {0} --script FILE\n", board);
  s += fmt::format("wait {}\n", kSettle);
  auto point = [](const glm::vec3& p) { return fmt::format("{} {} {}", Short(p.x), Short(p.y), Short(p.z)); };
  const auto strokes = solver::Strokes(line);
  for (std::size_t k = 0; k < strokes.size(); ++k) {
    if (k > 0) s += "frames 1\n";
    const auto touches = solver::TouchPoints(strokes[k], kDragSpacing);
    s += "down-world " + point(touches.front()) + "\n";
    for (std::size_t i = 1; i < touches.size(); ++i) s += "drag-world " + point(touches[i]) + "\nframes 1\n";
    s += "up-world " + point(touches.back()) + "\n";
  }
  s += fmt::format("wait {}\ndump\n", kAfterBoom);
  return s;
}

int RunSolve(std::optional<int> board, std::ostream& out) {
  for (int b = 0; b < 4; ++b) {
    if (board && *board != b) continue;
    const solver::Board description{GameBoard::BombsOf(b), {}};
    const solver::Solution solution = solver::Shortest(description);
    out << fmt::format("board {}: shortest {} walls, {} lines\n", b, solution.walls, solution.lines.size());
    if (solution.lines.empty()) {
      out << "walls:\nscript:\nend\n";
      continue;
    }
    const solver::Line& line = solution.lines.front();
    out << "walls:";
    for (const solver::WallPlace& w : line) {
      const glm::vec3 c = w.centre();
      out << fmt::format(" ({}, {})", Fixed(c.x, 2), Fixed(c.z, 2));
    }
    out << "\nscript:\n" << ScriptFor(b, line) << "end\n";
  }
  return 0;
}

}  // namespace fenceline
