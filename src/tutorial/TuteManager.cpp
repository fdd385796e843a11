#include "tutorial/TuteManager.h"

#include "board/GameBoard.h"
#include "board/MovePadController.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "state/Manager.h"

namespace fenceline {

void TuteManager::Start() { StartSeq = CreateRoutine(StartSeqRout()); }

void TuteManager::DragTute() {
  Log("DragTute ");
  const auto& grid = *Manager::instance->cellHolder;
  tuteSeqList.push_back(grid.at(0).at(0));
  tuteSeqList.push_back(grid.at(1).at(0));
  tuteSeqList.push_back(grid.at(2).at(0));
  tuteSeqList.push_back(grid.at(2).at(1));
}

// Pads of a board that has since been replaced read as gone; the loop
// passes over them rather than touching what no longer exists.
platform::Routine TuteManager::StartSeqRout() {
  Log("StartSeq ");
  for (;;) {
    if (MovePadController* first = tuteSeqList.at(0).get()) {
      if (handRt) {
        handRt->object().SetPosition(scene().mainCamera()->WorldToScreenPoint(first->gotoPos->position()));
        handRt->object().SetActive(true);
      }
      first->PathShow(0, false);
    }
    co_await platform::Wait{0.5f};
    if (MovePadController* pad = tuteSeqList.at(1).get()) pad->PathShowHighLight(0, false);
    co_await platform::Wait{0.5f};
    if (MovePadController* pad = tuteSeqList.at(2).get()) pad->PathShowHighLight(0, false);
    co_await platform::Wait{0.5f};
    if (MovePadController* pad = tuteSeqList.at(3).get()) pad->PathShowHighLight(0, false);
    co_await platform::Wait{1.0f};
    for (auto pad : RefList<MovePadController>(tuteSeqList)) {
      if (pad) pad->Reset();
    }
    RestoreBombLooks();
    co_await platform::Wait{1.0f};
  }
}

void TuteManager::StopDemonstration() {
  if (handRt) handRt->object().SetActive(false);
  if (!StartSeq.IsRunning()) return;
  StartSeq.Stop();
  RestoreBombLooks();
}

// A bomb pad on the tutorial path must not pass for a plain one.
void TuteManager::RestoreBombLooks() {
  Manager& m = *Manager::instance;
  if (!m.cellHolder) return;
  for (const GameBoard::Bomb& b : GameBoard::BombsOf(m.level)) {
    const auto& grid = *m.cellHolder;
    if (b.c < 0 || b.r < 0) continue;
    if (static_cast<std::size_t>(b.c) >= grid.size() || static_cast<std::size_t>(b.r) >= grid[b.c].size()) continue;
    if (MovePadController* pad = grid[b.c][b.r].get()) pad->SetBoom(b.colour);
  }
}

}  // namespace fenceline
