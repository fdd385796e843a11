#pragma once
// A floor row of the level content that can flip over. Boards without
// flipping rows leave their content's row list empty.
#include "platform/Component.h"

namespace fenceline {

class RowController : public platform::Component {
 public:
  // Puts the row's broken floor cells back.
  virtual void ResetCells() {}
};

}  // namespace fenceline
