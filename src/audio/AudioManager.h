#pragma once
// The game's sound service (the full bank arrives with the audio work).
#include <string>
#include "platform/Component.h"

namespace fenceline {

class AudioManager : public platform::Component {
 public:
  static platform::Ref<AudioManager> instance;
  void Awake() override;
  void Play(const std::string& name);
  void PlayLoop(const std::string& name);
  void Stop(const std::string& name);
};

}  // namespace fenceline
