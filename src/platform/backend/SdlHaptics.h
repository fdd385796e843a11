#pragma once
// Haptics through SDL: a short, light rumble on the first game controller
// that can rumble; nothing at all when there is none.

#include "platform/Services.h"

typedef struct _SDL_GameController SDL_GameController;

namespace platform::backend {

class SdlHaptics final : public Haptics {
 public:
  SdlHaptics() = default;
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void LightImpact() override;
  // Controller plugged in or out (SDL_CONTROLLERDEVICEADDED / REMOVED).
  void Refresh();
  void Close();

 private:
  SDL_GameController* controller_ = nullptr;
};

}  // namespace platform::backend
