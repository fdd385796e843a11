/*
 * Counts whole seconds down on a label and reports the round lost to the GameManager at zero,
 * unless the round was decided first.
 */
#include "round/WalkClock.h"

#include <string>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/GameManager.h"

namespace fenceline {

void WalkClock::Awake() {
  if (!gameManager) {
    if (platform::Object* gm = scene().Find("GameManager")) gameManager = gm->GetComponent<GameManager>();
  }
  left_ = seconds;
  Show();
}

void WalkClock::Show() {
  if (label) label->text = "Time " + std::to_string(left_);
}

void WalkClock::StartClock() {
  // A later call leaves the running count alone, so two routines never share left_.
  if (countdown_.IsSet()) return;
  countdown_ = StartRoutine(CountdownRout());
}

platform::Routine WalkClock::CountdownRout() {
  // With seconds at 15 the loss comes after 15 waits.
  while (left_ > 0) {
    co_await platform::Wait{1.0f};
    if (gameManager && gameManager->hasFinished) co_return;  // decided meanwhile: the clock stops
    --left_;
    Show();
  }
  Log("Out of time");
  if (gameManager) gameManager->FinishLevel(true);
}

}  // namespace fenceline
