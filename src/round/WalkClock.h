#pragma once
// The time a level gives its walkers: shown from the round's start, counted
// down once they set off. When it runs out before any walker has reached
// the end, the round is lost, so a walker going round in circles never
// leaves the round hanging.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

namespace fenceline {

class GameManager;

class WalkClock : public platform::Component {
 public:
  std::int32_t seconds = 15;               // scene: the level's limit
  platform::Ref<platform::Text> label;     // scene: where the seconds left show
  platform::Ref<GameManager> gameManager;  // found by name when unset

  void Awake() override;
  // The walkers are off: the count down begins (once a round).
  void StartClock();
  std::int32_t secondsLeft() const { return left_; }
  bool running() const { return countdown_.IsRunning(); }

 private:
  platform::Routine CountdownRout();
  void Show();
  platform::RoutineHandle countdown_;
  std::int32_t left_ = 0;
};

}  // namespace fenceline
