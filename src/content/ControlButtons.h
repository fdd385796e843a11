#pragma once
// The round icon buttons in the top-right corner of the screen: restart,
// sound and vibration, right to left, and a pack's hint button after them.
// Each button object carries the component its press calls
// (RestartController, SwitchController), so a window key, a script tap and
// a finger all reach the same operation.
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace fenceline {
class GameManager;
}

namespace fenceline::content {

// Object names of the buttons, for the window's keys and the dumps.
inline constexpr const char* kRestartButton = "RestartButton";
inline constexpr const char* kSoundButton = "SoundButton";
inline constexpr const char* kVibeButton = "VibeButton";
inline constexpr const char* kHintButton = "HintButton";  // made by the scene where the pack has a hint

// The row along the top edge: slot 0 is the corner's, each next one a
// button further left. The hint takes the slot after the three controls.
inline constexpr float kCornerButtonDiameter = 40.0f;
inline constexpr int kHintSlot = 3;
platform::Vec2 CornerSlot(const platform::Scene& scene, int slot);

// One round button of the row: a disc at its slot with a glyph on it (a
// child text called after the button, "...Icon"). Its press is the
// caller's to wire.
struct CornerButton {
  platform::Object& object;
  platform::Button& button;
  platform::Text& icon;
};
CornerButton AddCornerButton(platform::Scene& scene, platform::Object& canvas, const char* name, int slot,
                             const char* glyph, float glyphSize);

// Adds the buttons under `canvas`, the restart wired to `gameManager`.
void AddControlButtons(platform::Scene& scene, platform::Object& canvas, GameManager& gameManager);

}  // namespace fenceline::content
