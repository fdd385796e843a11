// The round controller's operations on the board's walls and bombs: the
// whole-board wall controls, the first wall of the line, and the boom.
#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "input/DragDirCreate.h"
#include "round/GameManager.h"
#include "state/Manager.h"

namespace fenceline {

namespace {
template <class F>
void ForEachFence(F&& f) {
  auto list = Manager::instance->allFences;  // hold it: a call may replace the shared list
  if (!list) return;
  for (auto& ref : *list) {
    if (FenceController* w = ref.get()) f(*w);
  }
}
}  // namespace

void GameManager::ClearFences() {
  ForEachFence([](FenceController& w) { w.Clear(); });
  if (dragDir) dragDir->ResetDrag();
}

void GameManager::ShowFencesInitial() {
  ForEachFence([](FenceController& w) { w.ShowFencesInitial(); });
}

void GameManager::FirstFence() {
  ForEachFence([](FenceController& w) { w.HideFencesPoses(); });
}

void GameManager::GoBoom() {
  Log("GoBoom ---- ");
  Manager& m = *Manager::instance;
  if (m.currentFence) {
    m.currentFence->UnHighLight();
    if (m.lastFences) {
      for (auto& ref : *m.lastFences) {
        if (FenceController* w = ref.get()) w->UnHighLight();
      }
      m.lastFences->clear();
    }
  }
  GoodRoundCheck = StartRoutine(GoodRoundCheckRout());
  if (auto booms = m.booms) {
    for (auto& ref : *booms) {
      if (MovePadController* pad = ref.get()) pad->GoBoom();
    }
  }
  ForEachFence([](FenceController& w) { w.HideFencesPoses(); });
  ForEachFence([](FenceController& w) { w.HideNewHigh(); });
}

}  // namespace fenceline
