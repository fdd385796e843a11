/*
 * Makes four level templates that differ only in the number in their root's name; each builds a
 * root holding a LevelCont, with a board added to it.
 */
#include "content/Levels.h"

#include <string>

#include "content/BoardTemplates.h"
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

std::vector<platform::Template> LevelTemplates() {
  std::vector<platform::Template> levels;
  for (int board = 0; board < 4; ++board) {
    // The index is captured by value, because the template can run after the loop has ended.
    levels.emplace_back([board](platform::Scene& s) -> platform::Object& { return BuildLevel(s, board); });
  }
  return levels;
}

}  // namespace fenceline::content
