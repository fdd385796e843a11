#include "content/packs/WallsPack.h"

#include <string>

#include "content/BoardTemplates.h"
#include "content/HandPaths.h"
#include "round/LevelCont.h"

namespace fenceline::content {

namespace {

platform::Object& BuildLevel(platform::Scene& scene, int board) {
  platform::Object& root = scene.CreateObject("Level" + std::to_string(board));
  root.AddComponent<LevelCont>();
  AddBoard(scene, root);
  return root;
}

}  // namespace

Pack WallsPack() {
  Pack pack;
  pack.name = "walls";
  for (int board = 0; board < 4; ++board) {
    pack.levels.emplace_back([board](platform::Scene& s) -> platform::Object& { return BuildLevel(s, board); });
  }
  pack.handPath = [](int board) { return WinningSwipe(board); };
  pack.lineHint = true;
  return pack;
}

}  // namespace fenceline::content
