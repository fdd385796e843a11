#include "content/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "content/BoardTemplates.h"

namespace fenceline::content {

namespace {

using platform::Vec4;

constexpr Vec4 kInk{0.13f, 0.16f, 0.22f, 1.0f};
constexpr Vec4 kPad{0.62f, 0.66f, 0.72f, 1.0f};

// How much of the pixel at (x, y) a rounded rectangle covers, 0..1: the
// edges are smoothed over one pixel so the small icon keeps its shape.
float Coverage(float x, float y, float left, float top, float right, float bottom, float radius) {
  const float cx = std::clamp(x, left + radius, right - radius);
  const float cy = std::clamp(y, top + radius, bottom - radius);
  const float d = std::hypot(x - cx, y - cy);
  return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

struct Canvas {
  IconImage& image;
  // Lays `color` over the pixels of a rounded rectangle (in icon pixels).
  void Fill(float left, float top, float right, float bottom, float radius, Vec4 color) {
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const float a = Coverage(x + 0.5f, y + 0.5f, left, top, right, bottom, radius) * color.a;
        if (a <= 0.0f) continue;
        std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        const float under = p[3] / 255.0f;
        const float out = a + under * (1.0f - a);
        for (int c = 0; c < 3; ++c) {
          const float mixed = (color[c] * a + p[c] / 255.0f * under * (1.0f - a)) / out;
          p[c] = static_cast<std::uint8_t>(std::lround(mixed * 255.0f));
        }
        p[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
      }
    }
  }
};

}  // namespace

IconImage GameIcon(int size) {
  size = std::max(size, 16);
  IconImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
  Canvas canvas{image};
  const float s = static_cast<float>(size) / 64.0f;  // drawn on a 64-pixel grid, scaled
  const auto& palette = FigurePalette();
  canvas.Fill(1 * s, 1 * s, 63 * s, 63 * s, 12 * s, kInk);
  // A 2 x 2 corner of the board: vermillion above, blue below.
  const float lo = 8 * s, mid0 = 28 * s, mid1 = 36 * s, hi = 56 * s;
  canvas.Fill(lo, lo, mid0, mid0, 3 * s, palette[2]);
  canvas.Fill(mid1, lo, hi, mid0, 3 * s, kPad);
  canvas.Fill(lo, mid1, mid0, hi, 3 * s, kPad);
  canvas.Fill(mid1, mid1, hi, hi, 3 * s, palette[0]);
  // The wall line between the rows, border to border: the game in one stroke.
  canvas.Fill(4 * s, 29 * s, 60 * s, 35 * s, 3 * s, palette[3]);
  return image;
}

}  // namespace fenceline::content
