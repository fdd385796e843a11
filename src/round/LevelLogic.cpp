/*
 * Spawns the template that Manager::level picks under its own object and keeps the copy's
 * LevelCont in levelCont, which the start and finish calls then work on. A finish plays its sound,
 * waits, removes the old content, moves to the next board after a win and loads again.
 */
#include "round/LevelLogic.h"

#include <string>

#include "audio/AudioManager.h"
#include "platform/Object.h"
#include "round/LevelCont.h"
#include "state/Manager.h"

namespace fenceline {

void LevelLogic::LoadLevel() {
  hasFinished = false;
  const int level = Manager::instance->level;
  Log("Manager.instance.level " + std::to_string(level));
  if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) {
    // Scene data without a template for this board: no round can start.
    Log("LoadLevel: no level template for board " + std::to_string(level));
    levelCont.reset();
    return;
  }
  platform::Object& copy = scene().Spawn(levels[static_cast<std::size_t>(level)], &object());
  levelCont = copy.GetComponent<LevelCont>();
}

void LevelLogic::StartPlayers() {
  AudioManager::instance->Play("Click");
  if (levelCont) levelCont->StartPlayers();
}

void LevelLogic::StartTuteRound() { Log("StartTuteRound "); }

void LevelLogic::FinishLevel(bool fail) {
  if (fail) {
    AudioManager::instance->Play("Fail");
    StartRoutine(FinishLevelRout(true));
    return;
  }
  if (!hasFinished) {
    AudioManager::instance->Play("Win");
    StartRoutine(FinishLevelRout(false));
  }
  // A repeated win is ignored from here on, until LoadLevel clears the flag for the next board.
  hasFinished = true;
}

platform::Routine LevelLogic::FinishLevelRout(bool fail) {
  if (fail && levelCont) levelCont->StopPlayers();
  co_await platform::Wait{1.0f};
  // The old content goes before LoadLevel, which overwrites levelCont with the new copy.
  if (levelCont) scene().Remove(levelCont->object());
  co_await platform::Wait{0.1f};
  if (!fail) {
    // This path knows three boards only.
    Manager& m = *Manager::instance;
    m.level += 1;
    // Winning board 2 makes the level 3, which wraps to 0.
    if (m.level >= 3) m.level = 0;
  }
  LoadLevel();
}

}  // namespace fenceline
