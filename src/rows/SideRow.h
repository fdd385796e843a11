#pragma once
// A side row of the level content: a row of cells that turns over about its
// own local x axis and, as it does, sends every arrow on it the other way.
// Its cells are named in the level content; a cell it shares with a row
// turns with whichever of the two flips.
#include "platform/Component.h"
#include "state/Lists.h"

namespace platform {
class Object;
}

namespace fenceline {

class SideRow : public platform::Component {
 public:
  RefList<platform::Object> cells;      // set in the level content
  platform::Ref<platform::Object> tab;  // set in the level content; the flip itself never uses it
  bool flipped = false;

  // Turns the side row over in 0.3 s, swapping the arrow tags of its cells.
  void Flip();
};

}  // namespace fenceline
