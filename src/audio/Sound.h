#pragma once
// One entry of the sound bank: a named clip with the volume and pitch its
// playback source starts with. The scene data fills name, clip, volume and
// pitch; the sound service creates the source when it wakes.
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Ref.h"

namespace platform {
class Object;
}

namespace fenceline {

struct Sound {
  std::string name;
  std::shared_ptr<const platform::AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0.1..3
  platform::Ref<platform::AudioSource> source;

  // Gives this entry a new playback source on `owner`, loaded with the
  // entry's clip, then volume, then pitch. Nothing plays, the loop flag is off.
  void CreateSource(platform::Object& owner);
};

}  // namespace fenceline
