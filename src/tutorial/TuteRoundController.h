#pragma once
// The tutorial rounds of a --tutorial launch: every round begun is a
// tutorial round until the first win. The round controller calls it at a
// few points of its own cycle; everything the tutorial adds to a round
// happens here.
#include "platform/Component.h"

namespace fenceline {

class GameManager;
class TuteManager;

class TuteRoundController : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Ref<GameManager> gameManager;
  platform::Ref<TuteManager> tuteManager;

  // ---- State ----
  bool tutorialWon = false;

  // ---- The round controller's hooks, in the order a round meets them ----
  // The round start has ended: until the first win the round becomes a
  // tutorial round, whose demonstration is the one hand on screen.
  void RoundBegun();
  // A press that drawing walls takes: the player has taken over from the
  // demonstration.
  void PlayerPressed();
  // A won round: the tutorial is over.
  void RoundWon();
  // The restart routine of a lost tutorial round has ended.
  void TutorialRestarted();
};

}  // namespace fenceline
