#pragma once
// Screen-space user-interface elements. Their object's world position is
// a screen point in pixels (origin bottom-left, y up); `size` is the
// element's rectangle around that point. Every element has an alpha that
// can be cross-faded; the window backend multiplies it into the colour.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Graphic : public Component {
 public:
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  // The cross-faded alpha, multiplied with color.a when drawn.
  float alpha = 1.0f;
  Vec2 size{100.0f, 40.0f};
  int sortOrder = 0;  // higher draws on top

  // Runs alpha to `target` over `duration` seconds; a new cross-fade on this
  // element replaces a running one; 0 sets it at once. The game never
  // changes the time scale, so `ignoreTimeScale` only documents intent.
  void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale = false);
  // Alpha as drawn: colour alpha times the cross-faded alpha.
  float visibleAlpha() const { return color.a * alpha; }
  bool Contains(Vec2 screenPoint) const;
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32.0f;
  bool bold = false;
  bool wrap = false;  // break into lines no wider than size.x
  enum class Align { Left, Center, Right } align = Align::Center;
  // ---- Look only, faded with the text ----
  Vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // a rim round the letters; alpha 0: none
  float outlineWidth = 2.5f;                  // pixels
  Vec4 panelColor{0.0f, 0.0f, 0.0f, 0.0f};    // a rounded panel behind the text; alpha 0: none
};

class Image : public Graphic {
 public:
  // What the window draws: a plain rounded panel unless the sprite names a
  // shape the renderer knows ("hand", "tick", "circle", ...).
  std::string sprite;
};

class Button : public Image {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  // Presses reach a button only while it is shown, interactable and visible.
  bool AcceptsPress(Vec2 screenPoint) const;
  void Press() {
    if (interactable && onClick) onClick();
  }
};

}  // namespace platform
