#pragma once
// Reading a drawn frame back and writing it as a PNG.

#include <string>
#include <vector>

namespace platform::backend {

// Writes `rgba` (width * height * 4 bytes, first row at the bottom, as GL
// reads it) as an RGB PNG with the first row at the top. False on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace platform::backend
