#pragma once
// A scene with the shared round state and one board built from the game's
// own templates, without the round controller: what the board, the wall
// step and the figures need, and nothing that would decide the round.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/FenceController.h"
#include "board/GameBoard.h"
#include "board/MovePadController.h"
#include "content/BoardTemplates.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "state/Manager.h"

namespace fenceline::testing {

class BoardFixture : public ::testing::Test {
 protected:
  platform::Services services;
  std::unique_ptr<platform::Scene> scene;
  Manager* manager = nullptr;
  platform::Object* level = nullptr;
  platform::Object* board = nullptr;

  // Builds the shared state and a board for `levelIndex`, then runs the
  // frame in which the board starts. `bombs` is the level's own bomb list,
  // when it has one; `adjust` may change the board's other settings.
  void BuildBoard(int levelIndex, std::optional<std::vector<GameBoard::Bomb>> bombs = std::nullopt,
                  const std::function<void(GameBoard&)>& adjust = {}) {
    services.log.KeepLines(true);
    scene = std::make_unique<platform::Scene>(services);
    scene->Build([&](platform::Scene& s) {
      platform::Object& m = s.CreateObject("Manager");
      manager = &m.AddComponent<Manager>();
    });
    scene->RunFrame();  // the shared state loads its progress first
    // What the round set-up leaves for the board.
    manager->lastFences = NewList<FenceController>();
    manager->allCells = NewList<MovePadController>();
    manager->booms = NewList<MovePadController>();
    manager->cellHolder = NewGrid<MovePadController>();
    manager->highLightList = NewGrid<MovePadController>();
    manager->pathPads = NewList<MovePadController>();
    manager->allowShot = true;
    manager->shotType = 1;
    manager->level = levelIndex;
    scene->Build([&](platform::Scene& s) {
      level = &s.CreateObject("Level");
      board = &content::AddBoard(s, *level);
      board->GetComponent<GameBoard>()->bombs = bombs;
      if (adjust) adjust(*board->GetComponent<GameBoard>());
    });
    scene->RunFrame();
  }

  MovePadController& Pad(int c, int r) { return *(*manager->cellHolder)[c][r]; }
  RefList<FenceController>& Fences() { return *manager->allFences; }
  // The wall position nearest to a world point on the board plane.
  FenceController& WallAt(float x, float z) {
    FenceController* best = nullptr;
    float bestD = 1e9f;
    for (auto& f : Fences()) {
      const platform::Vec3 p = f->object().position();
      const float d = (p.x - x) * (p.x - x) + (p.z - z) * (p.z - z);
      if (d < bestD) {
        bestD = d;
        best = f.get();
      }
    }
    return *best;
  }
  static bool Shown(const platform::Ref<platform::Object>& o) { return o && o->activeInHierarchy(); }
};

}  // namespace fenceline::testing
