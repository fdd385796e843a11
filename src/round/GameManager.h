#pragma once
// The round controller. It sets a round up (fresh board lists, new level
// content, input opened), begins it, takes its result from whoever
// detects it, plays the result, and replaces the level content, moving to
// the next board after a win. The first result of a round decides it.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

namespace fenceline {

class DisplayController;
class DragDirCreate;
class LevelLogic;
class HandController;
class ConfettiController;
class People;
class TuteRoundController;

class GameManager : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Ref<DisplayController> dispCont;
  platform::Ref<DragDirCreate> dragDir;
  platform::Ref<platform::Text> instructText;
  platform::Ref<platform::Text> playerMovesText;
  platform::Ref<platform::Button> startActionButton;
  platform::Ref<platform::Image> changer;  // the screen fader
  platform::Ref<LevelLogic> levelLogic;
  platform::Ref<HandController> handController;
  platform::Ref<ConfettiController> confettiController;
  // The tutorial rounds of a --tutorial launch; unset in a normal one.
  platform::Ref<TuteRoundController> tuteRounds;

  // ---- Round state ----
  bool hasFinished = false;
  platform::RoutineHandle FinishLevelRoutineTute;
  std::int32_t tutesPlayed = 0;
  std::int32_t playerMoves = 4;
  platform::RoutineHandle GoodRoundCheck;
  // Scene setting: how many boards the round cycles through before it
  // starts again at the first.
  std::int32_t levelCount = 4;

  void Awake() override;
  void Start() override;

  // ---- The round cycle ----
  void Begin();
  void FinishLevel(bool fail);
  platform::Routine GoodRoundCheckRout();
  void OnPointerDown();
  void MoveUsed();
  void HideMoves();
  void UpdateMoves();
  void ShowButton();
  void ButtonTap();

  // ---- Walls and the line (board and input) ----
  void ClearFences();
  void ShowFencesInitial();
  void FirstFence();
  void GoBoom();

  // ---- The turn mode: stepping and the wall prompts ----
  // Steps `personIs` to the far pad of reach list `dirId`, or reopens input
  // when that list is empty. `dirIs` names the direction for the log.
  void MovePerson(const std::string& dirIs, std::int32_t dirId, People& personIs);
  void ShowFencesPoses();
  void HideFencesPoses();
  void ShowFencesPosesPlayer();
  void HideFencesPlayer();

  // ---- Tutorial ----
  platform::Routine TuteSeq();
  platform::Routine FinishLevelRoutTute(bool fail);

  // ---- Replacing the level content ----
  // A restart replays the board the player asked to replay; it, and a
  // lost tutorial board, are no finished rounds and write no finishing line.
  enum class Replacing { AfterLoss, AfterWin, LostTutorialBoard, Restart };
  // Under the fader the level content goes, the board moves on after a
  // win, and a new round is set up as the fader comes down again. With no
  // level template for the board, the fader stays up and input closed.
  platform::Routine ReplaceLevelContentRout(Replacing how);

 private:
  // False when the board has no level template: no round starts.
  bool Setup();
  platform::Routine BeginRout();
  platform::Routine FinishLevelRout(bool fail);
  void Fade(float target, float duration);
};

}  // namespace fenceline
