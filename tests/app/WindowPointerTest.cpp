// The window's pointer as a hand uses it: one gesture at a time, whatever
// else the mouse and the fingers do meanwhile, presses on the letterbox
// bars ignored, and a gesture that loses the focus let go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowPointer.h"
#include "support/CaseName.h"

namespace fenceline {
namespace {

using platform::PointerKind;
using platform::Vec2;
using platform::backend::Letterbox;
using platform::backend::WindowEvent;
using Kind = WindowEvent::Kind;

// Builds a mouse event at a window position. A move is given button 0 whatever was passed, so the
// code under test cannot rely on a move to tell it which button is held.
WindowEvent Mouse(Kind kind, float x, float y, int button = WindowEvent::kLeftButton) {
  WindowEvent e;
  e.kind = kind;
  e.point = {x, y};
  e.button = kind == Kind::MouseMove ? 0 : button;
  return e;
}

// The id is what tells two fingers apart in the table. The button keeps the event's default, as a
// touch has none to give.
WindowEvent Finger(Kind kind, std::int64_t id, float x, float y) {
  WindowEvent e;
  e.kind = kind;
  e.finger = id;
  e.point = {x, y};
  return e;
}

// For events that carry no position. A key press still needs a key, so it gets F3; the table
// expects it to leave the gesture alone.
WindowEvent Plain(Kind kind) {
  WindowEvent e;
  e.kind = kind;
  if (kind == Kind::KeyDown) e.key = "F3";
  return e;
}

// One callback from the pointer. Equality is the defaulted one, so kind and both coordinates must
// match exactly, with no tolerance; the table sticks to whole numbers that floats hold exactly.
struct Delivered {
  PointerKind kind;
  Vec2 screen;
  friend bool operator==(const Delivered&, const Delivered&) = default;
};

// Found by the test library through the namespace, so a failed comparison prints readable steps
// instead of raw bytes.
void PrintTo(const Delivered& d, std::ostream* os) {
  // Indexed by the enum's value, so the order here has to follow PointerKind's: a kind added or
  // moved there needs the same change here.
  static const char* const kNames[] = {"Down", "Drag", "Up", "EndDrag"};
  *os << kNames[static_cast<int>(d.kind)] << "(" << d.screen.x << ", " << d.screen.y << ")";
}

// One row of the table. Events are in window pixels with y growing downwards, while the expected
// points are in the virtual screen with y growing upwards, so a press at window y 10 is expected
// at 960 - 10 = 950.
struct Gesture {
  const char* what;
  Vec2 window;  // the window's size; the virtual screen is 540 x 960
  std::vector<WindowEvent> events;
  std::vector<Delivered> expected;
};

void PrintTo(const Gesture& g, std::ostream* os) { *os << g.what; }

constexpr PointerKind kDown = PointerKind::Down, kDrag = PointerKind::Drag, kUp = PointerKind::Up,
                      kEnd = PointerKind::EndDrag;

// In a window of the virtual size only y is flipped: (283, 477) becomes (283, 483). In the wide
// one 270 also comes off x, so a drag to window x 100 is expected at -170: once a press has been
// taken, its moves are followed onto the bars and not clamped. A release gives two steps at the
// same point, Up and then EndDrag, and takes its point from the release itself: the first row lets
// go at 301 after a last drag at 300.
std::vector<Gesture> Gestures() {
  // Both windows are 960 high, so the scale is 1 and the bars take what is left of the width:
  // (1080 - 540) / 2 = 270 on each side.
  const Vec2 same{540, 960}, wide{1080, 960};  // wide: bars 270 wide left and right
  return {
      {"mouse swipe with wobble",
       same,
       {Mouse(Kind::MouseMove, 250, 470), Mouse(Kind::MouseDown, 270, 480), Mouse(Kind::MouseMove, 283, 477),
        Mouse(Kind::MouseMove, 281, 484), Mouse(Kind::MouseMove, 300, 479), Mouse(Kind::MouseUp, 301, 479)},
       {{kDown, {270, 480}},
        {kDrag, {283, 483}},
        {kDrag, {281, 476}},
        {kDrag, {300, 481}},
        {kUp, {301, 481}},
        {kEnd, {301, 481}}}},
      {"letterboxed press maps into the virtual screen",
       wide,
       {Mouse(Kind::MouseDown, 540, 480), Mouse(Kind::MouseMove, 100, 480), Mouse(Kind::MouseUp, 100, 480)},
       {{kDown, {270, 480}}, {kDrag, {-170, 480}}, {kUp, {-170, 480}}, {kEnd, {-170, 480}}}},
      {"press on a bar is no press",
       wide,
       {Mouse(Kind::MouseDown, 100, 480), Mouse(Kind::MouseMove, 540, 480), Mouse(Kind::MouseUp, 540, 480),
        Finger(Kind::FingerDown, 1, 1000, 200), Finger(Kind::FingerMove, 1, 540, 200),
        Finger(Kind::FingerUp, 1, 540, 200)},
       {}},
      {"right and middle buttons do nothing",
       same,
       {Mouse(Kind::MouseDown, 270, 480, WindowEvent::kRightButton), Mouse(Kind::MouseMove, 300, 480),
        Mouse(Kind::MouseUp, 300, 480, WindowEvent::kRightButton),
        Mouse(Kind::MouseDown, 270, 480, WindowEvent::kMiddleButton)},
       {}},
      {"another button let go mid-swipe does not end it",
       same,
       {Mouse(Kind::MouseDown, 10, 10), Mouse(Kind::MouseUp, 20, 10, WindowEvent::kRightButton),
        Mouse(Kind::MouseMove, 30, 10), Mouse(Kind::MouseUp, 30, 10)},
       {{kDown, {10, 950}}, {kDrag, {30, 950}}, {kUp, {30, 950}}, {kEnd, {30, 950}}}},
      {"a finger while the mouse is down is ignored",
       same,
       {Mouse(Kind::MouseDown, 100, 100), Finger(Kind::FingerDown, 7, 200, 200), Finger(Kind::FingerMove, 7, 210, 200),
        Finger(Kind::FingerUp, 7, 210, 200), Mouse(Kind::MouseUp, 100, 100)},
       {{kDown, {100, 860}}, {kUp, {100, 860}}, {kEnd, {100, 860}}}},
      {"the mouse while a finger is down is ignored",
       same,
       {Finger(Kind::FingerDown, 3, 100, 100), Mouse(Kind::MouseDown, 200, 200), Mouse(Kind::MouseMove, 210, 200),
        Finger(Kind::FingerMove, 3, 110, 100), Mouse(Kind::MouseUp, 210, 200), Finger(Kind::FingerUp, 3, 120, 100)},
       {{kDown, {100, 860}}, {kDrag, {110, 860}}, {kUp, {120, 860}}, {kEnd, {120, 860}}}},
      {"a second finger is ignored",
       same,
       {Finger(Kind::FingerDown, 1, 100, 100), Finger(Kind::FingerDown, 2, 300, 300),
        Finger(Kind::FingerMove, 2, 310, 300), Finger(Kind::FingerUp, 2, 310, 300),
        Finger(Kind::FingerMove, 1, 105, 101), Finger(Kind::FingerUp, 1, 105, 101)},
       {{kDown, {100, 860}}, {kDrag, {105, 859}}, {kUp, {105, 859}}, {kEnd, {105, 859}}}},
      {"releases and moves without a press do nothing",
       same,
       {Mouse(Kind::MouseUp, 10, 10), Finger(Kind::FingerUp, 1, 10, 10), Mouse(Kind::MouseMove, 20, 20),
        Finger(Kind::FingerMove, 1, 20, 20), Plain(Kind::FocusLost)},
       {}},
      {"a press that loses the focus is let go where it was last seen",
       same,
       {Mouse(Kind::MouseDown, 100, 100), Mouse(Kind::MouseMove, 140, 120), Plain(Kind::FocusLost),
        Mouse(Kind::MouseMove, 200, 200), Mouse(Kind::MouseUp, 200, 200), Mouse(Kind::MouseDown, 50, 60),
        Mouse(Kind::MouseUp, 50, 60)},
       {{kDown, {100, 860}},
        {kDrag, {140, 840}},
        {kUp, {140, 840}},
        {kEnd, {140, 840}},
        {kDown, {50, 900}},
        {kUp, {50, 900}},
        {kEnd, {50, 900}}}},
      {"keys, resizes and quit are not the pointer's",
       same,
       {Mouse(Kind::MouseDown, 100, 100), Plain(Kind::KeyDown), Plain(Kind::Resized), Plain(Kind::FocusGained),
        Plain(Kind::Quit), Mouse(Kind::MouseUp, 100, 100)},
       {{kDown, {100, 860}}, {kUp, {100, 860}}, {kEnd, {100, 860}}}},
  };
}

class WindowPointerTest : public ::testing::TestWithParam<Gesture> {};

// Feeds a row's events to one fresh pointer in order, so what an early event leaves behind, such
// as which finger owns the gesture, acts on the later ones.
TEST_P(WindowPointerTest, DeliversOneGestureAtATime) {
  const Gesture& g = GetParam();
  std::vector<Delivered> seen;
  // The callback only collects, so the comparison below covers order and number of deliveries as
  // well as their points: one extra drag fails the row.
  WindowPointer pointer([&seen](PointerKind kind, Vec2 screen) { seen.push_back({kind, screen}); });
  const Letterbox box = Letterbox::Fit(g.window, {540, 960});
  for (const WindowEvent& e : g.events) pointer.Handle(e, box);
  EXPECT_EQ(seen, g.expected);
  // A row added to the table has to finish with a release or a lost focus, or it fails here even
  // when its deliveries match.
  EXPECT_FALSE(pointer.pressed()) << "every gesture of the table ends let go";
}

// The row's description becomes the test's name by way of CaseName, so two rows need descriptions
// that give different names.
INSTANTIATE_TEST_SUITE_P(Table, WindowPointerTest, ::testing::ValuesIn(Gestures()),
                         [](const auto& info) { return testing::CaseName(info.param.what); });

}  // namespace
}  // namespace fenceline
