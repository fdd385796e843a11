#include "content/ControlButtons.h"

#include <string>

#include "audio/SwitchController.h"
#include "platform/Ui.h"
#include "round/GameManager.h"
#include "round/RestartController.h"

namespace fenceline::content {

namespace {

using platform::Object;
using platform::Scene;
using platform::Vec2;
using platform::Vec4;

constexpr Vec4 kButtonInk{0.13f, 0.16f, 0.22f, 0.9f};
constexpr Vec4 kButtonOff{0.55f, 0.57f, 0.61f, 0.9f};
constexpr Vec4 kIconWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The slash over a switch that is off: the warm tone of the loss caption,
// and a shape that says it without the colour.
constexpr Vec4 kOffSlash{0.84f, 0.37f, 0.0f, 1.0f};

// A row along the top edge, right to left from the corner, in the strip
// above the board's top border: the walls' own edge ends some 48 px below
// the top, and a press on the wall itself must reach the board, since a
// line may start there. So the buttons are as small as a fingertip still
// hits (40 px) and clear of the prompt and of the buttons at the bottom.
constexpr float kDiameter = kCornerButtonDiameter;
constexpr float kTopMargin = 4.0f;
constexpr float kSpacing = 48.0f;
constexpr float kRightMargin = 28.0f;  // to the first button's centre
constexpr int kSortOrder = 50;         // over the board's captions and hands, under the fader

// A switch's button: its icon, crossed out while the switch is off.
void SwitchButton(Scene& s, Object& canvas, const char* name, int slot, const char* glyph, const char* key,
                  bool silences) {
  CornerButton b = AddCornerButton(s, canvas, name, slot, glyph, 24.0f);
  Object& slash = s.CreateObject(std::string(name) + "Off", &b.object);
  slash.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  auto& mark = slash.AddComponent<platform::Image>();
  mark.sprite = "rect";
  mark.size = {kDiameter * 0.74f, 4.0f};
  mark.color = kOffSlash;
  mark.sortOrder = kSortOrder + 2;
  slash.SetActive(false);
  auto& control = b.object.AddComponent<SwitchController>();
  control.key = key;
  control.button = b.button;
  control.offMark = slash;
  control.onColor = kButtonInk;
  control.offColor = kButtonOff;
  control.silencesOnOff = silences;
  b.button.onClick = [ref = platform::Ref<SwitchController>(control)] {
    if (ref) ref->Toggle();
  };
}

}  // namespace

Vec2 CornerSlot(const Scene& scene, int slot) {
  const Vec2 screen = scene.screenSize();
  return {screen.x - kRightMargin - kSpacing * static_cast<float>(slot), screen.y - kTopMargin - kDiameter * 0.5f};
}

CornerButton AddCornerButton(Scene& s, Object& canvas, const char* name, int slot, const char* glyph, float glyphSize) {
  Object& o = s.CreateObject(name, &canvas);
  const Vec2 at = CornerSlot(s, slot);
  o.localPosition = {at.x, at.y, 0.0f};
  auto& button = o.AddComponent<platform::Button>();
  button.sprite = "circle";
  button.size = {kDiameter, kDiameter};
  button.color = kButtonInk;
  button.sortOrder = kSortOrder;
  Object& iconObj = s.CreateObject(std::string(name) + "Icon", &o);
  auto& icon = iconObj.AddComponent<platform::Text>();
  icon.text = glyph;
  icon.fontSize = glyphSize;
  icon.color = kIconWhite;
  icon.size = {kDiameter, kDiameter};
  icon.sortOrder = kSortOrder + 1;
  return {o, button, icon};
}

void AddControlButtons(Scene& s, Object& canvas, GameManager& gameManager) {
  CornerButton restart = AddCornerButton(s, canvas, kRestartButton, 0, "\u21bb", 27.0f);
  auto& control = restart.object.AddComponent<RestartController>();
  control.gameManager = gameManager;
  control.button = restart.button;
  control.icon = restart.icon;
  restart.button.onClick = [ref = platform::Ref<RestartController>(control)] {
    if (ref) ref->Restart();
  };
  SwitchButton(s, canvas, kSoundButton, 1, "\u266a", "sfx", true);
  SwitchButton(s, canvas, kVibeButton, 2, "\u224b", "vibe", false);
}

}  // namespace fenceline::content
