#include "tutorial/TuteManager.h"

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

platform::Routine TuteManager::StartSeqRout() {
  Log("StartSeq ");
  for (;;) {
    MovePadController& first = *tuteSeqList.at(0);
    if (handRt) handRt->object().SetPosition(scene().mainCamera()->WorldToScreenPoint(first.gotoPos->position()));
    first.PathShow(0, false);
    co_await platform::Wait{0.5f};
    tuteSeqList.at(1)->PathShowHighLight(0, false);
    co_await platform::Wait{0.5f};
    tuteSeqList.at(2)->PathShowHighLight(0, false);
    co_await platform::Wait{0.5f};
    tuteSeqList.at(3)->PathShowHighLight(0, false);
    co_await platform::Wait{1.0f};
    for (auto pad : RefList<MovePadController>(tuteSeqList)) {
      if (pad) pad->Reset();
    }
    co_await platform::Wait{1.0f};
  }
}

}  // namespace fenceline
