/*
 * Forwards play requests to the live sound service, looking the instance up on every call; a
 * request made while there is none is dropped without a record.
 */
#include "audio/Sounds.h"

#include "audio/AudioManager.h"

namespace fenceline {

void PlayGameSound(const std::string& name) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name);
}

void PlayGameSoundOneShot(const std::string& name) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(name);
}

void PlayGameSoundDelay(const std::string& name, float delay, bool loop) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayDelay(name, delay, loop);
}

}  // namespace fenceline
