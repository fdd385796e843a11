#pragma once
// What a window reports to the loop that runs it: the player's input and
// what happened to the window, as plain data. Points are in window units
// with the origin at the top-left, y down; what they mean to the game is
// the loop's business. No SDL here, so that the loop's handling of these
// events can be tested without a display.

#include <cstdint>
#include <string>

#include "platform/Math.h"

namespace platform::backend {

struct WindowEvent {
  enum class Kind {
    Quit,                // the window was closed
    KeyDown,             // `key`, `repeat`
    KeyUp,               // `key`
    MouseDown,           // `button`, `point`
    MouseMove,           // `point`; also with no button held
    MouseUp,             // `button`, `point`
    FingerDown,          // `finger`, `point`
    FingerMove,          // `finger`, `point`
    FingerUp,            // `finger`, `point`
    FocusLost,           // keyboard and pointer went to another window
    FocusGained,         //
    Minimized,           // minimised, or hidden from view
    Restored,            // shown again after Minimized
    Resized,             // the window's size changed
    ControllersChanged,  // a game controller was plugged in or out
  };

  // Mouse buttons as `button` numbers them.
  static constexpr int kLeftButton = 1;
  static constexpr int kMiddleButton = 2;
  static constexpr int kRightButton = 3;

  Kind kind = Kind::Quit;
  std::string key;  // the key's printed name: "Escape", "F3", "F11", "H", "Space"
  bool repeat = false;
  int button = 0;
  std::int64_t finger = 0;  // tells apart the fingers of one touch screen
  Vec2 point{0.0f};
};

}  // namespace platform::backend
