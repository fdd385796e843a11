#include "content/packs/WallsPack.h"

#include <array>
#include <optional>
#include <string>

#include "board/GameBoard.h"
#include "content/BoardTemplates.h"
#include "round/LevelCont.h"
#include "solver/Solver.h"
#include "solver/SwipePath.h"

namespace fenceline::content {

namespace {

platform::Object& BuildLevel(platform::Scene& scene, int board) {
  platform::Object& root = scene.CreateObject("Level" + std::to_string(board));
  root.AddComponent<LevelCont>();
  AddBoard(scene, root);
  return root;
}

// What the first rounds' hand traces on a board: a shortest line that
// keeps its colours apart, as the solver finds it, from turn to turn.
std::vector<platform::Vec3> HandPath(int board) {
  static std::array<std::optional<std::vector<platform::Vec3>>, 4> paths;
  auto& path = paths.at(static_cast<std::size_t>(board));
  if (!path) {
    const solver::Solution best = solver::Shortest({GameBoard::BombsOf(board), {}});
    path = best.lines.empty() ? std::vector<platform::Vec3>{} : solver::Turns(solver::SwipePath(best.lines.front()));
  }
  return *path;
}

}  // namespace

Pack WallsPack() {
  Pack pack;
  pack.name = "walls";
  for (int board = 0; board < 4; ++board) {
    pack.levels.emplace_back([board](platform::Scene& s) -> platform::Object& { return BuildLevel(s, board); });
  }
  pack.handPath = HandPath;
  pack.lineHint = true;
  return pack;
}

}  // namespace fenceline::content
