#pragma once
// The restart control: replays the current board while its round is in
// play, the way a lost round is replayed, but with no "Fail" and no
// banner. Its button is dimmed whenever a press would do nothing.
//
// A board can be replayed while input is open, nothing has decided the
// round, and the fader is clear. That leaves out the fades of the round's
// start and of a replacement, and everything from the moment the line sets
// off the bombs (or a walker decides the round). In a tutorial round the
// demonstration stops and the tutorial goes on on the fresh board.
#include "platform/Component.h"
#include "platform/Ui.h"

namespace fenceline {

class GameManager;

class RestartController : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Ref<GameManager> gameManager;
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Text> icon;
  // The alpha of the button and its icon while a press would do nothing.
  float waitingAlpha = 0.4f;

  // Whether a press now replays the board.
  bool CanRestart() const;
  // The button's press and the window's R key: writes "Restart" and
  // replaces the level content, or does nothing when CanRestart is false.
  void Restart();

  void Update() override;
};

}  // namespace fenceline
