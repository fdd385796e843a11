/*
 * Turns a bank entry's stored settings into a live playback source it can reach later.
 */
#include "audio/Sound.h"

#include "platform/Object.h"

namespace fenceline {

void Sound::CreateSource(platform::Object& owner) {
  auto& s = owner.AddComponent<platform::AudioSource>();
  s.clip = clip;
  s.SetVolume(volume);
  s.SetPitch(pitch);
  source = s;
}

}  // namespace fenceline
