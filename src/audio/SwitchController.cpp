#include "audio/SwitchController.h"

#include "audio/AudioManager.h"
#include "platform/Settings.h"

namespace fenceline {

bool SwitchController::on() const { return Settings().GetInt(key) == 1; }

void SwitchController::Toggle() {
  const bool nowOn = !on();
  Settings().SetInt(key, nowOn ? 1 : 0);
  if (!nowOn && silencesOnOff) {
    if (AudioManager* audio = AudioManager::instance.get()) {
      for (const Sound& s : audio->sounds) {
        if (s.source && s.source->isPlaying()) audio->Stop(s.name);
      }
    }
  }
  ShowState();
}

void SwitchController::Update() { ShowState(); }

// Read from the store every frame: whoever writes the key, the button tells it.
void SwitchController::ShowState() {
  const bool isOn = on();
  if (button) button->color = isOn ? onColor : offColor;
  if (offMark) offMark->SetActive(!isOn);
}

}  // namespace fenceline
