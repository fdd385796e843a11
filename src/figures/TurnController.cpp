#include "figures/TurnController.h"

#include <string>

#include "board/BoardLists.h"
#include "board/GameBoard.h"
#include "figures/EnemyController.h"
#include "figures/PadFigureIds.h"
#include "figures/PadFigureMotion.h"
#include "figures/People.h"
#include "input/DragDirCreate.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

int CountWalls(bool raised) {
  int n = 0;
  ForEachWallPosition([&](FenceController& w) { n += w.fenceUsed == raised ? 1 : 0; });
  return n;
}

bool Walking(const platform::Ref<People>& figure) {
  const People* p = figure.get();
  if (!p) return false;
  const PadFigureMotion* motion = p->object().GetComponent<PadFigureMotion>();
  return p->moveStarted || p->pathFinderStarted || (motion && motion->moving());
}

}  // namespace

void TurnController::Start() {
  if (!gameManager) {
    if (platform::Object* o = scene().Find("GameManager")) gameManager = o->GetComponent<GameManager>();
  }
  if (!dragDir) {
    if (platform::Object* o = scene().Find("DragDirCreate")) dragDir = o->GetComponent<DragDirCreate>();
  }
  if (playerFigure) Place(*playerFigure, playerStart);
  if (opponentFigure) {
    Place(*opponentFigure, opponentStart);
    if (enemy) enemy->currentCell = opponentFigure->currentCell;
  }
  gameManager->playerMoves = firstMoves;
  turnsLeft = turnLimit;
  ShowTurnsLeft();
  BeginPlayerMove();
}

void TurnController::Place(People& figure, Cell at) {
  MovePadController* pad = GameBoard::PadInPlay(at.c, at.r);
  if (!pad) return;
  figure.object().SetPosition(pad->gotoPos ? pad->gotoPos->position() : pad->object().position());
  figure.currentCell = pad;
  pad->currentPerson = &figure;
}

bool TurnController::RoundOver() const { return !gameManager || gameManager->hasFinished; }

bool TurnController::AnyFigureMoving() const { return Walking(playerFigure) || Walking(opponentFigure); }

void TurnController::ShowTurnsLeft() {
  if (turnsText) turnsText->text = "Turns left: " + std::to_string(turnsLeft);
}

// ---- Phases ----

void TurnController::BeginPlayerMove() {
  Manager& m = *Manager::instance;
  wallTurnOver = false;
  // What a path let go of gives back, also to a finger that was down
  // before this board began and so never pressed on it.
  movesAtPress_ = gameManager->playerMoves;
  m.shotType = 0;
  gameManager->HideFencesPlayer();
  // The lit free positions meant "a wall may go here"; during a move they
  // would only hide the board.
  ForEachWallPosition([](FenceController& w) {
    if (!w.fenceUsed) w.UnHighLight();
  });
  if (m.gameType == 1 && gameManager->playerMovesText) {
    gameManager->UpdateMoves();
    gameManager->playerMovesText->object().SetActive(true);
  }
  m.allowShot = true;
}

void TurnController::BeginWallTurn() {
  Manager& m = *Manager::instance;
  if (CountWalls(false) == 0) {
    BeginPlayerMove();  // nowhere left for a wall
    return;
  }
  // Each turn's wall stands on its own: no line grows across turns, so the
  // wall step never takes a turn's wall for a line reaching the border.
  if (dragDir) dragDir->ResetDrag();
  m.shotType = 1;
  gameManager->ShowFencesPosesPlayer();
  wallsAtTurnStart_ = CountWalls(true);
  wallTurnOver = false;
  m.allowShot = true;
}

void TurnController::OnMoveEnded(People& figure, bool /*wasPath*/) {
  if (RoundOver()) return;
  Manager& m = *Manager::instance;
  const MovePadController* pad = figure.currentCell.get();
  const int row = pad ? pad->c : -1;
  if (m.shotType == 0) {
    if (figure.personId == kPlayerFigureId && row == kPlayerGoalRow) {
      Log("Player reached the far row ");
      gameManager->FinishLevel(false);
      return;
    }
    turnsLeft -= 1;
    ShowTurnsLeft();
    if (turnsLeft <= 0) {
      Log("Out of turns ");
      gameManager->FinishLevel(true);
      return;
    }
    if (!enemy) {
      BeginWallTurn();
      return;
    }
    enemy->currentPlayerCell = figure.currentCell;
    m.shotType = 3;
    enemy->AddFence();
  } else if (m.shotType == 3) {
    if (enemy) enemy->currentCell = figure.currentCell;
    if (figure.personId == kOpponentFigureId && row == kOpponentGoalRow) {
      Log("Opponent reached row 0 ");
      gameManager->FinishLevel(true);
      return;
    }
    BeginWallTurn();
  }
}

void TurnController::Update() {
  if (RoundOver()) return;
  // The opponent's sequence ended without a walk (no figure, or no pad
  // left to walk to): its turn is over all the same.
  const Manager& m = *Manager::instance;
  if (m.shotType == 3 && !AnyFigureMoving() && !(enemy && enemy->AddFenceRoutine.IsRunning())) {
    Log("Opponent cannot move ");
    BeginWallTurn();
  }
}

// ---- Touches (after the input handler has seen them) ----

void TurnController::OnPointerDown(const platform::PointerEvent& /*e*/) {
  pressed_ = true;
  movesAtPress_ = gameManager ? gameManager->playerMoves : 0;
  CheckWallTurn();
}

void TurnController::OnDrag(const platform::PointerEvent& /*e*/) { CheckWallTurn(); }

void TurnController::OnPointerUp(const platform::PointerEvent& /*e*/) {
  CheckWallTurn();  // a tapped wall rises as the finger lifts
  pressed_ = false;
  if (RoundOver()) return;
  if (wallTurnOver) {
    BeginPlayerMove();
    return;
  }
  TakeBackUnfinishedMove();
}

// One wall a turn: as soon as it stands, input closes, so that the rest of
// the swipe raises nothing more and starts no path.
void TurnController::CheckWallTurn() {
  Manager& m = *Manager::instance;
  if (RoundOver() || m.shotType != 1 || wallTurnOver || !m.allowShot) return;
  if (CountWalls(true) <= wallsAtTurnStart_) return;
  m.allowShot = false;
  wallTurnOver = true;
  if (!pressed_) BeginPlayerMove();
}

// A move the finger let go of before it was made: a path not drawn to its
// last pad is taken back whole (the pads and the moves it spent), and a
// pad selected without a swipe loses its highlights.
void TurnController::TakeBackUnfinishedMove() {
  Manager& m = *Manager::instance;
  if (m.shotType != 0 || !m.allowShot || !dragDir) return;
  if (m.gameType == 1) {
    if (dragDir->pathCount == 0) return;
    if (m.usedCells) ResetPads(*m.usedCells);
    m.usedCells = NewList<MovePadController>();
    m.pathPads = NewList<MovePadController>();
    gameManager->playerMoves = movesAtPress_;
    gameManager->UpdateMoves();
  } else if (dragDir->hasPad) {
    if (auto lists = m.highLightList) ResetPads(*lists);
    if (MovePadController* pad = dragDir->moveContIs.get()) pad->Reset();
  }
}

}  // namespace fenceline
