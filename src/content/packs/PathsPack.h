#pragma once
// The turn mode's path variant: draw your figure's path over the pads, one
// move a pad, then swipe one wall into place; the opponent answers each
// walk by walking three pads down its column.
#include "content/packs/Pack.h"

namespace fenceline::content {

Pack PathsPack();

}  // namespace fenceline::content
