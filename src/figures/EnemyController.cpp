#include "figures/EnemyController.h"

#include "board/MovePadController.h"
#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "state/Manager.h"

namespace fenceline {

void EnemyController::Awake() {
  if (platform::Object* gm = scene().Find("GameManager")) gameManager = gm->GetComponent<GameManager>();
}

void EnemyController::AddFence() { AddFenceRoutine = StartRoutine(AddFenceRout()); }

platform::Routine EnemyController::AddFenceRout() {
  step = Step::Lit;
  gameManager->ShowFencesPoses();
  co_await platform::Wait{1.0f};
  step = Step::Hidden;
  gameManager->HideFencesPoses();
  co_await platform::Wait{1.0f};
  MovePadController* nextCell = currentCell->GetEnPath();
  step = Step::PathShown;
  co_await platform::Wait{1.0f};
  // Near the low edge there are fewer than three pads to walk and the path
  // has no end of its own: the opponent walks those that are left.
  auto path = Manager::instance->pathPads;
  if (!nextCell && path && !path->empty()) nextCell = path->back().get();
  step = Step::Walking;
  if (nextCell) currentCell->currentPerson->ExecutePath(*nextCell);
}

}  // namespace fenceline
