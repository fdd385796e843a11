#include "tutorial/TuteManager.h"

#include <fmt/format.h>

#include <stdexcept>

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
  constexpr int kPath[4][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
  for (const auto& [c, r] : kPath) {
    MovePadController* pad = GameBoard::PadInPlay(c, r);
    // The path needs the round's board built: without it this step ends.
    if (pad == nullptr) throw std::out_of_range(fmt::format("DragTute: no pad ({}, {}) on the board in play", c, r));
    tuteSeqList.emplace_back(pad);
  }
}

// Pads of a board that has since been replaced read as gone; the loop
// passes over them rather than touching what no longer exists.
platform::Routine TuteManager::StartSeqRout() {
  Log("StartSeq ");
  for (;;) {
    if (MovePadController* first = tuteSeqList.at(0).get()) {
      if (handRt) {
        handRt->object().SetPosition(scene().RequiredMainCamera().WorldToScreenPoint(first->gotoPos->position()));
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
  const GameBoard* board = GameBoard::InPlay();
  if (board == nullptr) return;
  for (const GameBoard::Bomb& b : board->BombPads()) {
    if (MovePadController* pad = GameBoard::PadInPlay(b.c, b.r)) pad->SetBoom(b.colour);
  }
}

}  // namespace fenceline
