#pragma once
// An on-screen switch of the settings store: the sound button ("sfx") and
// the vibration button ("vibe"). A press flips the key between 1 (on) and 0
// (off); the button shows the key as it stands, with the same reading the
// sound service gives it: 1 is on, anything else, or no key, is off.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ui.h"

namespace fenceline {

class SwitchController : public platform::Component {
 public:
  // ---- Scene settings ----
  std::string key = "sfx";
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Object> offMark;  // shown while the switch is off
  platform::Vec4 onColor{1.0f};
  platform::Vec4 offColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Switching off also stops the bank's sounds that are sounding, so that
  // a loop or a burst already under way goes quiet with the press.
  bool silencesOnOff = false;

  bool on() const;
  // The button's press (and, for the sound, the window's M key).
  void Toggle();

  void Update() override;

 private:
  void ShowState();
};

}  // namespace fenceline
