#pragma once
// The turn driver of the turn mode. The player and the opponent each have a
// pad figure; a turn is the player's move, the opponent's answer, then one
// wall of the player's:
//
//   player's move (shotType 0)  a swipe step or a drawn path; when the
//                               figure stands again the opponent answers
//   opponent (shotType 3)       its sequence lights the wall positions, then
//                               walks its figure three pads toward row 0
//   player's wall (shotType 1)  the first wall raised ends it; input opens
//                               for the next move once the finger is up
//
// The round is won when the player's figure ends a move on the far row, and
// lost when the opponent's ends one on row 0, when the figures touch, or
// when the player's turns run out. A raised wall stops a walking figure: its
// move ends on the last pad it reached and the turn goes on.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Ui.h"

namespace fenceline {

class DragDirCreate;
class EnemyController;
class GameManager;
class MovePadController;
class People;

class TurnController : public platform::Component, public platform::PointerHandler {
 public:
  struct Cell {
    std::int32_t c = 0;
    std::int32_t r = 0;
  };

  // ---- Scene settings ----
  platform::Ref<GameManager> gameManager;  // found by name when unset
  platform::Ref<DragDirCreate> dragDir;    // found by name when unset
  platform::Ref<EnemyController> enemy;
  platform::Ref<People> playerFigure;
  platform::Ref<People> opponentFigure;
  Cell playerStart;
  Cell opponentStart{6, 0};
  // Pads the first path of a round may take (the path variant).
  std::int32_t firstMoves = 4;
  // Moves the player has to bring their figure to the far row.
  std::int32_t turnLimit = 8;
  platform::Ref<platform::Text> turnsText;  // "Turns left: " and the count

  // ---- State ----
  std::int32_t turnsLeft = 0;
  // The wall turn's wall is up; the next move opens when the finger lifts.
  bool wallTurnOver = false;

  void Start() override;
  void Update() override;
  void OnPointerDown(const platform::PointerEvent& e) override;
  void OnDrag(const platform::PointerEvent& e) override;
  void OnPointerUp(const platform::PointerEvent& e) override;

  // A pad figure's move has ended, on its figure's current pad.
  void OnMoveEnded(People& figure, bool wasPath);
  // Either figure is stepping or walking a path, or about to.
  bool AnyFigureMoving() const;

 private:
  void Place(People& figure, Cell at);
  void BeginPlayerMove();
  void BeginWallTurn();
  void CheckWallTurn();
  void TakeBackUnfinishedMove();
  void ShowTurnsLeft();
  bool RoundOver() const;

  bool pressed_ = false;
  std::int32_t movesAtPress_ = 0;
  std::int32_t wallsAtTurnStart_ = 0;
};

}  // namespace fenceline
