#pragma once
// The default game: four boards of bomb pads, won by a line of walls that
// keeps the colours apart.
#include "content/packs/Pack.h"

namespace fenceline::content {

Pack WallsPack();

}  // namespace fenceline::content
