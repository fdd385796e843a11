#pragma once
// The sound bank: one entry for every sound the game plays, each with a
// clip from the game's own synthesiser, and the scene object that holds it.
#include <vector>

#include "audio/Sound.h"
#include "platform/Scene.h"

namespace fenceline::content {

// Every entry of the bank with its clip synthesised afresh: the whole cost
// of the bank at start-up.
std::vector<Sound> SynthesiseBank();

// The bank, synthesised on first use and shared by every copy after.
const std::vector<Sound>& SoundBankEntries();

// Creates the "AudioManager" object of a scene with the bank as its
// sounds. Its creation step runs with the scene's.
platform::Object& AddAudioManager(platform::Scene& scene, platform::Object* parent = nullptr);

}  // namespace fenceline::content
