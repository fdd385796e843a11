/*
 * Turns strings into GL textures and keeps them for reuse. Init finds the DejaVu files through
 * fontconfig and starts SDL_ttf; until it succeeds, Get returns null. Get looks up a key made of
 * the text and its layout, and on a miss opens or reuses a font, rasterises in white and uploads.
 * EndFrame advances the frame counter that Get stamps on entries and drops those long unused.
 */
#include "platform/backend/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform::backend {

std::string FindFontFile(const std::string& pattern) {
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (pat) {
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pat, &result)) {
      FcChar8* path = nullptr;
      FcChar8* family = nullptr;
      // Only a real DejaVu: fontconfig hands back some font for any name.
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
          FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
          std::string(reinterpret_cast<const char*>(family)).find("DejaVu") != std::string::npos) {
        // The path belongs to match, so it is copied before the pattern is destroyed.
        file = reinterpret_cast<const char*>(path);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  FcConfigDestroy(config);
  return file;
}

TextCache::~TextCache() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.texture);
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

bool TextCache::Init(std::ostream& warnings) {
  regular_ = FindFontFile("DejaVu Sans");
  boldPath_ = FindFontFile("DejaVu Sans:bold");
  if (boldPath_.empty()) boldPath_ = regular_;
  if (regular_.empty()) {
    warnings
        << "fenceline: no DejaVu Sans font found through fontconfig (install fonts-dejavu-core); texts are not drawn\n";
    return false;
  }
  if (TTF_Init() != 0) {
    warnings << "fenceline: cannot start SDL_ttf (" << TTF_GetError() << "); texts are not drawn\n";
    return false;
  }
  ready_ = true;
  return true;
}

TTF_Font* TextCache::Font(int pixels, bool bold) {
  auto key = std::make_pair(pixels, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regular_).c_str(), pixels);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[key] = f;  // a failure is remembered too, so it is not retried every frame
  return f;
}

const TextTexture* TextCache::Get(const std::string& text, int pixels, bool bold, Text::Align align, int wrapPixels) {
  if (!ready_ || text.empty()) return nullptr;
  // Clamped before the key is built, so sizes 600 and 512 share one entry.
  pixels = std::clamp(pixels, 4, 512);
  key_.assign(text);
  // The separator keeps text and size apart: without it "A1" at 24 and "A" at 124 would both begin
  // A124.
  key_.push_back('\x1f');
  key_.append(std::to_string(pixels));
  key_.push_back(bold ? 'b' : 'r');
  key_.push_back(static_cast<char>('0' + static_cast<int>(align)));
  if (wrapPixels > 0) key_.append("w" + std::to_string(wrapPixels));
  if (auto it = textures_.find(key_); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(pixels, bold);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw = nullptr;
  if (wrapPixels > 0 || text.find('\n') != std::string::npos) {
    // Alignment is state of the font, which is shared by every text of that size and weight, so it
    // is set before each wrapped render.
    TTF_SetFontWrappedAlign(font, align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
    // A width of 0 breaks only at newlines.
    raw = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(wrapPixels, 0)));
  } else {
    raw = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
  SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  TextTexture t;
  t.width = rgba->w;
  t.height = rgba->h;
  t.lastUsed = frame_;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Row length counts pixels, hence pitch / 4 at 4 bytes each; it goes back to 0 after the upload
  // so later ones are not skewed.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // GL's default minifying filter expects mipmaps, and with only level 0 uploaded the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  auto [it, inserted] = textures_.emplace(key_, t);
  return &it->second;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Sweeps run every 60 frames: a text last used at frame 60 survives the one at 240 (180 is not
    // over 180) and goes at 300.
    if (frame_ - it->second.lastUsed > 180) {
      glDeleteTextures(1, &it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::backend
