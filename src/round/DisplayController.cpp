/*
 * Fades the result captions in and out with two timed routines; Awake has to run first so that
 * they start from alpha 0.
 */
#include "round/DisplayController.h"

#include "platform/Routine.h"

namespace fenceline {

void DisplayController::Awake() {
  // Hidden from the start, whatever alpha the scene gave them.
  tryAgainText->CrossFadeAlpha(0.0f, 0.0f, true);
  completeText->CrossFadeAlpha(0.0f, 0.0f, true);
  tickText->CrossFadeAlpha(0.0f, 0.0f, true);
}

void DisplayController::ShowComplete() { StartRoutine(CompleteRout()); }

void DisplayController::ShowTryAgain() { StartRoutine(TryAgainRout()); }

// The caption comes at 0 s and the tick at 0.3 s; both start to fade at 0.3 + 1.2 = 1.5 s.
// GameManager moves on after 1.3 s, so the fade-out overlaps its screen fade.
platform::Routine DisplayController::CompleteRout() {
  completeText->CrossFadeAlpha(1.0f, 0.2f, true);
  co_await platform::Wait{0.3f};
  tickText->CrossFadeAlpha(1.0f, 0.2f, true);
  co_await platform::Wait{1.2f};
  completeText->CrossFadeAlpha(0.0f, 0.2f, true);
  tickText->CrossFadeAlpha(0.0f, 0.2f, true);
}

platform::Routine DisplayController::TryAgainRout() {
  tryAgainText->CrossFadeAlpha(1.0f, 0.2f, true);
  co_await platform::Wait{1.7f};
  tryAgainText->CrossFadeAlpha(0.0f, 0.2f, true);
}

}  // namespace fenceline
