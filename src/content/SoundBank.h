#pragma once
// The sound bank: one entry for every sound the game plays, each with a
// clip from the game's own synthesiser, and the scene object that holds it.
// A clip is synthesised the first time a sound device asks for its samples,
// so a run without one (headless, tests) never synthesises anything.
#include <vector>

#include "audio/Sound.h"
#include "platform/Scene.h"

namespace fenceline::content {

// Every entry of the bank with its clip synthesised afresh: the whole cost
// of the bank, once a device has played every sound.
std::vector<Sound> SynthesiseBank();

// Every entry of the bank, its clips not synthesised yet.
std::vector<Sound> NewSoundBank();

// The bank, made on first use and shared by every copy after; each clip is
// synthesised when first played on a device.
const std::vector<Sound>& SoundBankEntries();

// Creates the "AudioManager" object of a scene with the bank as its
// sounds. Its creation step runs with the scene's.
platform::Object& AddAudioManager(platform::Scene& scene, platform::Object* parent = nullptr);

}  // namespace fenceline::content
