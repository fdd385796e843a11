#include "audio/AudioManager.h"

namespace fenceline {

platform::Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
  if (!instance) instance = this;
}
void AudioManager::Play(const std::string&) {}
void AudioManager::PlayLoop(const std::string&) {}
void AudioManager::Stop(const std::string&) {}

}  // namespace fenceline
