#include "tutorial/TuteRoundController.h"

#include "input/DragDirCreate.h"
#include "platform/Object.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "state/Manager.h"
#include "tutorial/HandController.h"
#include "tutorial/TuteManager.h"

namespace fenceline {

void TuteRoundController::RoundBegun() {
  if (tutorialWon) return;
  Manager::instance->tuteRound = true;
  // The first-rounds hint shows the wall swipe with a hand of its own;
  // two hands at once would not say which to follow.
  gameManager->handController->StopHandAnimation();
  // The path is laid on this round's board: the list of an earlier board goes.
  tuteManager->tuteSeqList.clear();
  gameManager->StartRoutine(gameManager->TuteSeq());
}

void TuteRoundController::PlayerPressed() {
  const Manager& m = *Manager::instance;
  if (m.tuteRound && m.gameType == 1 && m.shotType == 1) tuteManager->StopDemonstration();
}

void TuteRoundController::RoundWon() {
  if (!Manager::instance->tuteRound) return;
  tutorialWon = true;
  tuteManager->StopDemonstration();
}

// Walls drawn and crowds released cannot be taken back in place, nor can
// a turn board's moves, and the input stays closed: without a fresh board
// the player would be stuck. They get one, still without a banner.
void TuteRoundController::TutorialRestarted() {
  GameManager& gm = *gameManager;
  const LevelCont* content = gm.levelLogic ? gm.levelLogic->levelCont.get() : nullptr;
  const bool inPlace = !content || content->tutorialResetsInPlace;
  if (gm.dragDir->fenceMoves == 0 && inPlace) return;
  gm.hasFinished = true;  // the crowds still touching report nothing more
  tuteManager->StopDemonstration();
  gm.StartRoutine(gm.ReplaceLevelContentRout(GameManager::Replacing::LostTutorialBoard));
}

}  // namespace fenceline
