#include "board/Sounds.h"

namespace fenceline {

// SOUND-BANK HOOKUP: the sound service is not on the main line yet; these
// two calls become AudioManager::instance->Play / PlayDelay when it lands.
void PlayGameSound(const std::string& /*name*/) {}
void PlayGameSoundDelay(const std::string& /*name*/, float /*delay*/, bool /*loop*/) {}

}  // namespace fenceline
