/*
 * Decides whether the current board may be replayed and carries the replay out. CanRestart is the
 * one test behind both the press and the dimming in Update, so the look of the button matches what
 * a press does. Restart closes the round's shared flags, clears the hints and the start button,
 * then hands over to the GameManager's replacement routine.
 */
#include "round/RestartController.h"

#include "platform/Object.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "state/Manager.h"
#include "tutorial/HandController.h"
#include "tutorial/TuteManager.h"

namespace fenceline {

bool RestartController::CanRestart() const {
  const GameManager* gm = gameManager.get();
  const Manager* m = Manager::instance.get();
  if (!gm || !m || !gm->levelLogic || !gm->levelLogic->levelCont) return false;
  // Without a changer the fader counts as clear.
  const bool faderClear = !gm->changer || gm->changer->alpha <= 0.0f;
  return m->allowShot && !gm->hasFinished && faderClear;
}

void RestartController::Restart() {
  if (!CanRestart()) return;
  GameManager& gm = *gameManager;
  Manager& m = *Manager::instance;
  Log("Restart");
  // Nothing more decides this round: a walker that falls meanwhile, or a
  // second press, finds it finished.
  gm.hasFinished = true;
  m.allowShot = false;
  if (gm.handController) {
    gm.handController->StopTapText();
    gm.handController->StopHandAnimation();
  }
  if (gm.startActionButton) {
    gm.startActionButton->object().SetActive(false);
    // Set back even though the button is hidden, because FlipControl refuses every flip while it
    // is false.
    gm.startActionButton->interactable = true;
  }
  if (m.tuteRound && m.tuteManager) m.tuteManager->StopDemonstration();
  gm.StartRoutine(gm.ReplaceLevelContentRout(GameManager::Replacing::Restart));
}

void RestartController::Update() {
  const float alpha = CanRestart() ? 1.0f : waitingAlpha;
  if (button) button->alpha = alpha;
  if (icon) icon->alpha = alpha;
}

}  // namespace fenceline
