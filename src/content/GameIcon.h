#pragma once
// The window's icon, drawn in code: a corner of the board on the game's
// ink, two bomb pads of different colours and the wall line that keeps
// them apart.
#include <cstdint>
#include <vector>

namespace fenceline::content {

struct IconImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

// A square icon `size` pixels wide (16 or more; the desktop scales it).
IconImage GameIcon(int size = 64);

}  // namespace fenceline::content
