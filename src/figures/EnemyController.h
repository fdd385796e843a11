#pragma once
// The opponent of the turn mode. Its answer to the player's move is a timed
// sequence: the free wall positions light up, then the opponent's pad
// figure is shown its path of three pads toward row 0 and walks it.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace fenceline {

class GameManager;
class MovePadController;

class EnemyController : public platform::Component {
 public:
  // Where the opponent's sequence has got to, for the state dump.
  enum class Step : std::int32_t { None = 0, Lit = 1, Hidden = 2, PathShown = 3, Walking = 4 };

  platform::Ref<MovePadController> currentPlayerCell;  // the player's pad figure, after its move
  platform::Ref<MovePadController> currentCell;        // the opponent's pad; its figure is the opponent's
  platform::Ref<GameManager> gameManager;

  Step step = Step::None;
  platform::RoutineHandle AddFenceRoutine;

  void Awake() override;
  // Starts the opponent's sequence and returns at once.
  void AddFence();

 private:
  platform::Routine AddFenceRout();
};

}  // namespace fenceline
