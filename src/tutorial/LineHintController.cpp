/*
 * Asks the solver for the shortest continuation of the current line and lights its first wall.
 * ShowHint records the wall and the move count together, and Update puts the light out once that
 * count, the wall or the input gate changes.
 */
#include "tutorial/LineHintController.h"

#include "board/FenceController.h"
#include "input/BoardReading.h"
#include "input/DragDirCreate.h"
#include "platform/Object.h"
#include "solver/Solver.h"
#include "state/Manager.h"

namespace fenceline {

namespace {
constexpr float kFade = 0.2f;
}

void LineHintController::Awake() {
  if (messageText) messageText->CrossFadeAlpha(0.0f, 0.0f);
}

void LineHintController::Update() {
  if (litAtMoves < 0) return;  // nothing lit
  const Manager* m = Manager::instance.get();
  const bool movedOn = !dragDir || dragDir->fenceMoves != litAtMoves;
  if (!litWall || movedOn || !m || !m->allowShot) HideHint();
}

void LineHintController::HideHint() {
  // The wall may already be gone, so it is checked first; the state below is cleared either way.
  if (FenceController* w = litWall.get(); w && w->newHigh) w->newHigh->SetActive(false);
  litWall.reset();
  litAtMoves = -1;
}

void LineHintController::ShowHint() {
  const Manager* m = Manager::instance.get();
  if (!m || !dragDir || !m->allowShot || m->gameType != 1 || m->shotType != 1) return;
  if (!m->booms || m->booms->empty()) return;
  // Clears the old light before solving, so a failed search leaves nothing lit.
  HideHint();
  const solver::Board board = ReadBoard();
  const solver::Solution solution = solver::Shortest(board, ReadLine(*dragDir));
  if (solution.lines.empty()) {
    if (MessageRout.IsSet()) MessageRout.Stop();
    MessageRout = StartRoutine(NoWayRout());
    return;
  }
  FenceController* next = WallOf(solution.lines.front().front());
  if (!next) return;
  if (next->newHigh) next->newHigh->SetActive(true);
  litWall = next;
  // Lit at 3 moves, the hint goes out at any other count, lower ones included.
  litAtMoves = dragDir->fenceMoves;
}

platform::Routine LineHintController::NoWayRout() {
  if (!messageText) co_return;
  messageText->text = kNoWayText;
  messageText->CrossFadeAlpha(1.0f, kFade);
  co_await platform::Wait{messageSeconds};
  messageText->CrossFadeAlpha(0.0f, kFade);
}

}  // namespace fenceline
