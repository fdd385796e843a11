/*
 * Runs the round as a chain of timed routines. Setup loads the board and starts BeginRout; play
 * lasts until FinishLevel gets a result, directly or through the delayed win that GoBoom starts.
 * FinishLevelRout then shows the caption and hands over to ReplaceLevelContentRout, which calls
 * Setup again and closes the loop, while a lost tutorial round rewinds its own board in
 * FinishLevelRoutTute. The shared Manager holds the input gate, the board number and the board
 * lists, so its instance must exist before Start.
 */
#include "round/GameManager.h"

#include <string>

#include "audio/AudioManager.h"
#include "board/BoardLists.h"
#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "input/DragDirCreate.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "round/ConfettiController.h"
#include "round/DisplayController.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "state/Manager.h"
#include "tutorial/HandController.h"
#include "tutorial/TuteManager.h"
#include "tutorial/TuteRoundController.h"

namespace fenceline {

namespace {

const std::string kMovesPrefix = "Moves: ";

}  // namespace

void GameManager::Awake() { UpdateMoves(); }

void GameManager::Start() {
  Setup();
  Invoke(1.0f, [this] { Log("InitialStart"); });
}

// Alpha 1 covers the board with the fader, 0 uncovers it.
void GameManager::Fade(float target, float duration) { changer->CrossFadeAlpha(target, duration, false); }

// ---- Set-up and round start ----

bool GameManager::Setup() {
  Manager& m = *Manager::instance;
  // Each round gets new lists, made before LoadLevel so that nothing from the last board is left
  // in them when the new one loads.
  m.lastFences = NewList<FenceController>();
  dragDir->ResetDrag();
  hasFinished = false;
  m.allCells = NewList<MovePadController>();
  m.booms = NewList<MovePadController>();
  m.cellHolder = NewGrid<MovePadController>();
  m.highLightList = NewGrid<MovePadController>();
  m.pathPads = NewList<MovePadController>();
  m.tuteRound = false;
  tutesPlayed = 0;
  levelLogic->LoadLevel();
  if (!levelLogic->levelCont) return false;  // no template for this board: no round
  // Read only after the check above, as it belongs to the level content just loaded.
  m.enemyController = levelLogic->levelCont->enemyCont;
  Fade(0.0f, 0.3f);
  m.allowShot = true;
  m.shotType = 1;
  Begin();
  return true;
}

void GameManager::Begin() {
  Log("Begin gameManager");
  Manager::instance->tuteRound = false;
  StartRoutine(BeginRout());
}

platform::Routine GameManager::BeginRout() {
  Fade(1.0f, 0.2f);
  co_await platform::Wait{0.2f};
  Manager& m = *Manager::instance;
  handController->StopAnywhereText();
  // A tutorial rewind still waiting would otherwise wake during the new round, reset its board and
  // clear hasFinished.
  if (FinishLevelRoutineTute.IsSet()) FinishLevelRoutineTute.Stop();
  hasFinished = false;
  // The first two rounds begun show the player what to do.
  if (m.gamesInSession <= 1) {
    handController->StartTapText(false);
    handController->StartHandAnimation();
  }
  // Counted after the test above, so the hints show for the values 0 and 1.
  m.gamesInSession += 1;
  m.flips = 0;
  m.allowShot = true;
  m.tuteRound = false;
  Fade(0.0f, 0.2f);
  if (tuteRounds) tuteRounds->RoundBegun();
}

// ---- Results ----

platform::Routine GameManager::GoodRoundCheckRout() {
  // The win is by default: if no result arrives within two seconds of the boom, the round counts
  // as won. FinishLevel stops this wait when a result comes sooner.
  co_await platform::Wait{2.0f};
  FinishLevel(false);
}

// hasFinished lets the first result through; a later call still stops the pending win check and
// the hints but starts no second finish. So a loss one second after the boom cancels the win due
// at two.
void GameManager::FinishLevel(bool fail) {
  Manager& m = *Manager::instance;
  if (GoodRoundCheck.IsSet()) {
    Log("Killing good checkl");
    GoodRoundCheck.Stop();
  }
  if (fail) {
    if (!hasFinished) {
      hasFinished = true;
      m.allowShot = false;
      if (m.tuteRound) {
        // The handle is kept so that BeginRout can stop the rewind.
        FinishLevelRoutineTute = StartRoutine(FinishLevelRoutTute(true));
      } else {
        AudioManager::instance->Play("Fail");
        StartRoutine(FinishLevelRout(true));
      }
    }
  } else {
    if (!hasFinished) {
      if (tuteRounds) tuteRounds->RoundWon();
      m.allowShot = false;
      confettiController->StartConfetti();
      AudioManager::instance->Play("Win");
      StartRoutine(FinishLevelRout(false));
    }
    hasFinished = true;
  }
  handController->StopTapText();
  handController->StopHandAnimation();
}

platform::Routine GameManager::FinishLevelRout(bool fail) {
  startActionButton->object().SetActive(false);
  // Undoes ButtonTap, which turned the button off; it is hidden here and ready for when ShowButton
  // brings it back.
  startActionButton->interactable = true;
  if (!fail) {
    dispCont->ShowComplete();
    co_await platform::Wait{1.3f};
  } else {
    co_await platform::Wait{0.1f};
    dispCont->ShowTryAgain();
    co_await platform::Wait{1.6f};
  }
  // A win gets here after 1.3 s, a loss after 0.1 + 1.6 = 1.7 s.
  StartRoutine(ReplaceLevelContentRout(fail ? Replacing::AfterLoss : Replacing::AfterWin));
}

// ---- Touches, moves and the start-action button ----

void GameManager::OnPointerDown() {
  handController->StopHandAnimation();
  handController->StopTapText();
  if (tuteRounds) tuteRounds->PlayerPressed();
}

void GameManager::MoveUsed() {
  playerMoves -= 1;
  UpdateMoves();
}

void GameManager::HideMoves() {
  if (playerMovesText) playerMovesText->object().SetActive(false);
}

void GameManager::UpdateMoves() {
  if (playerMovesText) playerMovesText->text = kMovesPrefix + std::to_string(playerMoves);
}

void GameManager::ShowButton() {
  Manager& m = *Manager::instance;
  m.flips += 1;
  // Only the first flip of a round shows the button; flips goes back to 0 when a round begins.
  if (m.flips == 1) startActionButton->object().SetActive(true);
}

void GameManager::ButtonTap() {
  // Stays off until FinishLevelRout turns it on again, so one round takes one tap.
  startActionButton->interactable = false;
  levelLogic->StartPlayers();
}

// ---- Tutorial ----

platform::Routine GameManager::TuteSeq() {
  co_await platform::Wait{0.1f};
  Manager::instance->tuteManager->DragTute();
  co_await platform::Wait{0.1f};
  Manager::instance->tuteManager->StartSeq.Start(&object());
}

// Plays the same board again without replacing its content. A loss stops the figures at once and
// restarts after 0.7 + 0.5 + 0.3 = 1.5 s, otherwise it takes 1.1 + 0.5 + 0.3 = 1.9 s.
platform::Routine GameManager::FinishLevelRoutTute(bool fail) {
  if (fail) {
    if (levelLogic->levelCont) levelLogic->levelCont->StopPlayers();
    co_await platform::Wait{0.7f};
  } else {
    co_await platform::Wait{1.1f};
  }
  co_await platform::Wait{0.5f};
  // Looked up afresh, since the level content may have changed during the waits.
  if (levelLogic->levelCont) {
    levelLogic->levelCont->ResetPlayers();
    levelLogic->levelCont->ResetCells();
  }
  co_await platform::Wait{0.3f};
  // Reopens the round for a result; while it is set, FinishLevel would ignore the next one.
  hasFinished = false;
  levelLogic->StartTuteRound();
  tutesPlayed += 1;
  if (tuteRounds) tuteRounds->TutorialRestarted();
}

// ---- Replacing the level content ----

// The finishing sequence from the caption on; a lost tutorial board that
// cannot be played on, and a restarted one, are replaced the same way.
platform::Routine GameManager::ReplaceLevelContentRout(Replacing how) {
  Manager& m = *Manager::instance;
  if (!m.tuteRound) AudioManager::instance->Stop("Walk");
  Fade(1.0f, 0.2f);
  // Slightly longer than the 0.2 s fade, so the content is removed once the screen is covered.
  co_await platform::Wait{0.22f};
  if (how == Replacing::AfterLoss || how == Replacing::AfterWin) Log("FinishLevelRout --- ");
  if (levelLogic->levelCont) scene().Remove(levelLogic->levelCont->object());
  co_await platform::Wait{0.2f};
  if (how == Replacing::AfterWin) {
    m.level += 1;
    // With levelCount 4 the boards are 0 to 3: a win on 3 gives 4, which wraps to 0. The wrap
    // comes before the save, so the stored number is always below levelCount.
    if (m.level >= levelCount) m.level = 0;
    auto& store = Settings();
    store.SetInt("realLevel", m.realLevel);
    store.SetInt("currentLevel", m.level);
    store.SetInt("interLevel", m.interLevel);
  }
  // No template for the new board: the fader stays up and input closed.
  if (!Setup()) co_return;
  Fade(0.0f, 0.2f);
  m.flips = 0;
  m.allowShot = true;
}

// ---- Walls and bombs ----
// The wall drawing calls these on the round controller's object; they act
// on the whole board of the round.

void GameManager::ClearFences() {
  ForEachWallPosition([](FenceController& w) { w.Clear(); });
  if (dragDir) dragDir->ResetDrag();
}

void GameManager::ShowFencesInitial() {
  ForEachWallPosition([](FenceController& w) { w.ShowFencesInitial(); });
}

void GameManager::FirstFence() {
  ForEachWallPosition([](FenceController& w) { w.HideFencesPoses(); });
}

void GameManager::GoBoom() {
  Log("GoBoom ---- ");
  Manager& m = *Manager::instance;
  // Takes the highlight off the drawn line, then empties the list so that its walls are not
  // handled again.
  if (m.currentFence) {
    m.currentFence->UnHighLight();
    if (m.lastFences) {
      for (auto& ref : *m.lastFences) {
        if (FenceController* w = ref.get()) w->UnHighLight();
      }
      m.lastFences->clear();
    }
  }
  // Stored before the pads go off, so that a FinishLevel call made meanwhile finds the check and
  // can stop it.
  GoodRoundCheck = StartRoutine(GoodRoundCheckRout());
  // The local handle keeps this list for the whole loop, even if a pad's boom leads to m.booms
  // being replaced.
  if (auto booms = m.booms) {
    for (auto& ref : *booms) {
      if (MovePadController* pad = ref.get()) pad->GoBoom();
    }
  }
  ForEachWallPosition([](FenceController& w) { w.HideFencesPoses(); });
  ForEachWallPosition([](FenceController& w) { w.HideNewHigh(); });
}

}  // namespace fenceline
