/*
 * Keeps at most one open controller that can rumble and sends it short taps. Refresh picks it, and
 * until that finds one LightImpact does nothing.
 */
#include "platform/backend/SdlHaptics.h"

#include <SDL.h>

namespace platform::backend {

namespace {
// A light tap: a quarter of the weak motor for a twentieth of a second.
constexpr Uint16 kLowFrequency = 0x1800;
constexpr Uint16 kHighFrequency = 0x4000;
constexpr Uint32 kMilliseconds = 50;
}  // namespace

SdlHaptics::~SdlHaptics() { Close(); }

void SdlHaptics::Close() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
}

void SdlHaptics::Refresh() {
  // A controller still attached is kept, so plugging in a second one changes nothing.
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return;
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      if (SDL_GameControllerHasRumble(c)) {
        controller_ = c;
        return;
      }
      // Handles that cannot rumble are closed at once; only the one stored in controller_ stays
      // open.
      SDL_GameControllerClose(c);
    }
  }
}

void SdlHaptics::LightImpact() {
  if (controller_) SDL_GameControllerRumble(controller_, kLowFrequency, kHighFrequency, kMilliseconds);
}

}  // namespace platform::backend
