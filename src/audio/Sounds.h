#pragma once
// The one place where the board, the input and the figures reach the sound
// bank, so that a missing bank (tests without the game scene) is harmless.
#include <string>

namespace fenceline {

// Plays a bank entry by name, if the sound service is up.
void PlayGameSound(const std::string& name);
// Plays a bank entry as a one-shot, over whatever it is already playing.
void PlayGameSoundOneShot(const std::string& name);
// Plays a bank entry after `delay` seconds, looping or not.
void PlayGameSoundDelay(const std::string& name, float delay, bool loop);

}  // namespace fenceline
