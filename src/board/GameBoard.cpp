/*
 * Builds the field from templates, publishes its pads and walls in Manager's shared lists, then
 * marks the bomb pads. Start works row by row, and MakeWall appends to allFences itself, so that
 * list has to exist before the first wall is spawned. Lookups go the other way: PadInPlay reads
 * the shared grid, and InPlay climbs from pad (0, 0) to the board that owns it.
 */
#include "board/GameBoard.h"

#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "platform/Object.h"
#include "state/Manager.h"

namespace fenceline {

const std::vector<GameBoard::Bomb>& GameBoard::BombsOf(std::int32_t level) {
  static const std::vector<Bomb> kBombs[4] = {
      {{6, 0, 2}, {6, 3, 2}, {0, 0, 0}, {0, 3, 0}},
      {{1, 0, 0}, {1, 3, 2}, {3, 1, 0}, {3, 3, 2}},
      {{6, 0, 2}, {6, 3, 2}, {3, 1, 2}, {0, 0, 0}, {0, 3, 0}, {4, 2, 0}},
      {{0, 0, 3}, {3, 0, 3}, {5, 1, 0}, {6, 3, 2}},
  };
  static const std::vector<Bomb> kNone;
  if (level < 0 || level > 3) return kNone;
  return kBombs[level];
}

MovePadController* GameBoard::PadInPlay(int c, int r) {
  const auto& grid = Manager::instance->cellHolder;
  if (!grid || c < 0 || r < 0 || c >= kRows || r >= kColumns) return nullptr;
  if (grid->size() < static_cast<std::size_t>(kRows)) return nullptr;
  // Counts back from the end of the grid. With 14 rows held, c = 2 gives 14 - 7 + 2 = 9, the third
  // row of the newer board.
  const auto& row = (*grid)[grid->size() - kRows + static_cast<std::size_t>(c)];
  if (static_cast<std::size_t>(r) >= row.size()) return nullptr;
  return row[static_cast<std::size_t>(r)].get();
}

GameBoard* GameBoard::InPlay() {
  MovePadController* pad = PadInPlay(0, 0);
  // Start spawns the pads as children of the board's object, so a pad's parent carries the
  // GameBoard.
  platform::Object* board = pad ? pad->object().parent() : nullptr;
  return board ? board->GetComponent<GameBoard>() : nullptr;
}

const std::vector<GameBoard::Bomb>& GameBoard::BombPads() const {
  return bombs ? *bombs : BombsOf(Manager::instance->level);
}

FenceController& GameBoard::MakeWall(platform::Vec3 position, bool side, bool border) {
  // The wall model lies along x; a quarter turn about y makes a side wall run along z.
  const platform::Quat rotation = side ? platform::QuatFromEuler({0.0f, 90.0f, 0.0f}) : platform::Quat{1, 0, 0, 0};
  const platform::Template& made = border && borderBlocker ? borderBlocker : blocker;
  platform::Object& o = scene().Spawn(made, position, rotation, &object());
  FenceController& wall = o.GetRequiredComponent<FenceController>();
  wall.isSide = side;
  Manager::instance->allFences->emplace_back(&wall);
  return wall;
}

void GameBoard::Start() {
  Manager& m = *Manager::instance;
  m.allFences = NewList<FenceController>();
  m.allCells = NewList<MovePadController>();
  if (!m.cellHolder) m.cellHolder = NewGrid<MovePadController>();
  // Rows go after whatever the grid already holds: a board loaded without
  // a round set-up (the loader's own finish path) finds the old board's
  // rows still there, and its pads are its own rows, not those.
  const std::size_t firstRow = m.cellHolder->size();
  if (!m.booms) m.booms = NewList<MovePadController>();

  for (int c = 0; c < kRows; ++c) {
    m.cellHolder->emplace_back();
    for (int r = 0; r < kColumns; ++r) {
      platform::Object& o = scene().Spawn(cell, {startPosX, 0.0f, startPosZ}, platform::Quat{1, 0, 0, 0}, &object());
      MovePadController& pad = o.GetRequiredComponent<MovePadController>();
      (*m.cellHolder)[firstRow + static_cast<std::size_t>(c)].emplace_back(&pad);
      m.allCells->emplace_back(&pad);
      pad.Setup(c, r, extrasArray[static_cast<std::size_t>(4 * c + r)]);

      const float x = startPosX;
      const float z = startPosZ;
      auto raiseBorder = [](FenceController& w) {
        // The flag has to be set before the call, or FenceSelected would treat the wall as an
        // interior one, with sound and a place in the trail.
        w.isBorder = true;
        w.FenceSelected("none");
      };
      // Each pad makes its low-z and high-x walls, so neighbours share one wall per edge. Column 0
      // and the last row add the two outer sides left over: 28 + 28 + 7 + 4 = 67. The pointers set
      // in these first two blocks are replaced further down, which leaves fenceTop on the low-z
      // wall and fenceSide on the high-x one.
      if (r == 0) {
        FenceController& w = MakeWall({x - 0.65f, 0.6f, z}, true, true);
        pad.fenceSide = &w;
        raiseBorder(w);
      }
      if (c == kRows - 1) {
        FenceController& w = MakeWall({x, 0.6f, z + 0.65f}, false, true);
        pad.fenceTop = &w;
        raiseBorder(w);
      }
      {
        FenceController& w = MakeWall({x, 0.6f, z - 0.65f}, false, c == 0);
        pad.fenceTop = &w;
        if (c == 0) raiseBorder(w);
      }
      {
        FenceController& w = MakeWall({x + 0.65f, 0.6f, z}, true, r == kColumns - 1);
        pad.fenceSide = &w;
        if (r == kColumns - 1) raiseBorder(w);
      }
      startPosX += cellDiff;
    }
    startPosX = origStartPosX;
    startPosZ += cellDiff;
  }

  // Runs once all pads exist. The order of the entries becomes their order in booms, and rows and
  // columns are used unchecked, so a level's own list must stay within 0 to 6 and 0 to 3.
  for (const Bomb& b : BombPads()) {
    MovePadController* pad =
        (*m.cellHolder)[firstRow + static_cast<std::size_t>(b.c)][static_cast<std::size_t>(b.r)].get();
    pad->SetBoom(b.colour);
    m.booms->emplace_back(pad);
  }
}

}  // namespace fenceline
