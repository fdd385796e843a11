#pragma once
// The round icon buttons in the top-right corner of the screen: restart,
// sound and vibration. Each button object carries the component its press
// calls (RestartController, SwitchController), so a window key, a script
// tap and a finger all reach the same operation.
#include "platform/Object.h"
#include "platform/Scene.h"

namespace fenceline {
class GameManager;
}

namespace fenceline::content {

// Object names of the buttons, for the window's keys and the dumps.
inline constexpr const char* kRestartButton = "RestartButton";
inline constexpr const char* kSoundButton = "SoundButton";
inline constexpr const char* kVibeButton = "VibeButton";

// Adds the buttons under `canvas`, the restart wired to `gameManager`.
void AddControlButtons(platform::Scene& scene, platform::Object& canvas, GameManager& gameManager);

}  // namespace fenceline::content
