#pragma once
// Text as GL textures: the DejaVu font found through fontconfig, rendered
// with SDL2_ttf, one texture per distinct (text, pixel size, weight),
// kept while it is drawn and dropped when unused for a while.

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>

#include "platform/Ui.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::backend {

struct TextTexture {
  unsigned texture = 0;
  int width = 0;  // pixels
  int height = 0;
  std::int64_t lastUsed = 0;
};

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Finds the fonts; false (after one warning line) if text cannot be drawn.
  bool Init(std::ostream& warnings);
  // The texture of `text` rendered `pixels` tall (nullptr for empty text or
  // no font), broken into lines at its newlines and, with `wrapPixels`, to
  // lines no wider than that.
  const TextTexture* Get(const std::string& text, int pixels, bool bold, Text::Align align, int wrapPixels = 0);
  // Once a frame: frees textures unused for a few seconds.
  void EndFrame();

 private:
  TTF_Font* Font(int pixels, bool bold);

  std::string regular_, boldPath_;
  bool ready_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, TextTexture> textures_;
  std::string key_;  // reused to look textures up without allocating
  std::int64_t frame_ = 0;
};

// The file of the best fontconfig match for `pattern` ("DejaVu Sans:bold"), or "".
std::string FindFontFile(const std::string& pattern);

}  // namespace platform::backend
