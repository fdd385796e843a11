#pragma once
// A floor row of the level content that turns over, half a revolution about
// the world z axis through its own origin. Its child 0 is its handle; every
// active child after that is one of its cells, collected at creation.
#include "platform/Component.h"
#include "state/Lists.h"

namespace platform {
class Object;
}

namespace fenceline {

class RowController : public platform::Component {
 public:
  RefList<platform::Object> cells;
  bool flipped = false;  // may be preset in the level content

  void Awake() override;
  // Turns the row over in 0.3 s and has its arrows pick their looks.
  void Flip();
  // Puts the row's broken floor cells back.
  void ResetCells();
};

}  // namespace fenceline
