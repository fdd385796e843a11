// The round controller's part in the turn mode: stepping a pad figure after
// a swipe, and the instruction text with the wall positions for each phase.
#include "board/BoardLists.h"
#include "figures/People.h"
#include "round/GameManager.h"
#include "state/Manager.h"

namespace fenceline {

void GameManager::MovePerson(const std::string& /*dirIs*/, std::int32_t dirId, People& personIs) {
  Log("MovePersonm dirId " + std::to_string(dirId));
  Manager& m = *Manager::instance;
  auto lists = m.highLightList;  // held: the step keeps the chosen list
  const std::size_t chosen = static_cast<std::size_t>(dirId);
  if (lists) {
    for (std::size_t i = 0; i < lists->size(); ++i) {
      if (i != chosen) ResetPads((*lists)[i]);
    }
  }
  if (lists && chosen < lists->size() && !(*lists)[chosen].empty()) {
    Log("We can move ");
    const RefList<MovePadController>& reach = (*lists)[chosen];
    if (MovePadController* target = reach.back().get()) {
      personIs.GotoNextPad(*target, reach);
      return;
    }
  }
  Log("No moves ");
  if (MovePadController* pad = personIs.currentCell.get()) pad->Reset();
  m.allowShot = true;
}

void GameManager::ShowFencesPoses() {
  Log("ShowFencesPoses ");
  if (instructText) instructText->text = "Opponent adds fence";
  ForEachWallPosition([](FenceController& w) { w.ShowFencesReady(true); });
}

void GameManager::HideFencesPoses() {
  if (instructText) instructText->text = "Opponents move";
  ForEachWallPosition([](FenceController& w) { w.HideFencesPoses(); });
}

void GameManager::ShowFencesPosesPlayer() {
  Log("ShowFencesPosesPlayer ");
  if (instructText) instructText->text = "You add a fence";
  ForEachWallPosition([](FenceController& w) { w.ShowFencesReady(false); });
}

void GameManager::HideFencesPlayer() {
  Log("HideFencesPlayer ");
  if (instructText) instructText->text = "Your move";
  ForEachWallPosition([](FenceController& w) { w.HideFencesPoses(); });
}

}  // namespace fenceline
