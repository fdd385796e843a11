#pragma once
// The turn mode's swipe variant: select your figure's pad, swipe a
// direction to step it, then tap one wall into place; the opponent answers
// each move by walking three pads down its column.
#include "content/packs/Pack.h"

namespace fenceline::content {

Pack TurnsPack();

}  // namespace fenceline::content
