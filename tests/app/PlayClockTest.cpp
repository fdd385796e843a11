// The window's clock for the game: fixed steps paid for by wall time, none
// while the window is away, and no burst of catch-up steps on its return.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/PlayClock.h"
#include "support/CaseName.h"

namespace fenceline {
namespace {

using platform::backend::WindowEvent;
using Kind = WindowEvent::Kind;

constexpr double kStep = 1.0 / 60.0;

// At wall time `at`, either a window event (and whether it pauses or
// resumes the game) or a call for the steps due, with the count expected.
struct Moment {
  double at;
  std::optional<Kind> event;
  int steps = 0;       // expected of TakeSteps when there is no event
  bool turns = false;  // expected of Handle when there is one
};

Moment Steps(double at, int steps) { return {at, std::nullopt, steps, false}; }
Moment Event(double at, Kind kind, bool turns) { return {at, kind, 0, turns}; }

struct Timeline {
  const char* what;
  std::vector<Moment> moments;
  bool pausedAtEnd = false;
};

void PrintTo(const Timeline& t, std::ostream* os) { *os << t.what; }

std::vector<Timeline> Timelines() {
  return {
      {"steady display rate gives a step a frame",
       {Steps(0.0, 1), Steps(kStep, 1), Steps(2 * kStep, 1), Steps(2.5 * kStep, 0), Steps(3 * kStep, 1)}},
      {"focus lost runs no step however long",
       {Steps(0.0, 1), Event(0.01, Kind::FocusLost, true), Steps(0.5, 0), Steps(30.0, 0),
        Event(30.0, Kind::FocusGained, true), Steps(30.0, 0), Steps(30.0 + kStep, 1), Steps(30.0 + 2 * kStep, 1)}},
      {"minimised and unfocused resumes only when both are over",
       {Steps(0.0, 1), Event(0.01, Kind::Minimized, true), Event(0.01, Kind::FocusLost, false),
        Event(5.0, Kind::Restored, false), Steps(6.0, 0), Event(9.0, Kind::FocusGained, true), Steps(9.0, 0),
        Steps(9.05, 3)}},
      {"a window restored while another has the focus stays paused",
       {Steps(0.0, 1), Event(0.5, Kind::FocusLost, true), Event(0.6, Kind::Minimized, false),
        Event(0.7, Kind::Restored, false), Steps(3.0, 0)},
       true},
      {"events that change nothing turn nothing",
       {Event(0.0, Kind::FocusGained, false), Event(0.0, Kind::Restored, false), Event(0.0, Kind::Resized, false),
        Steps(0.0, 1), Event(0.1, Kind::FocusLost, true), Event(0.2, Kind::FocusLost, false)},
       true},
      {"a stall is not caught up",
       {Steps(0.0, 1), Steps(2.0, PlayClock::kMostSteps), Steps(2.0, 0), Steps(2.0 + kStep, 1)}},
  };
}

class PlayClockTest : public ::testing::TestWithParam<Timeline> {};

TEST_P(PlayClockTest, PaysStepsForTheTimePlayedOnly) {
  PlayClock clock(kStep);
  clock.Start(0.0);
  for (const Moment& m : GetParam().moments) {
    if (m.event) {
      WindowEvent e;
      e.kind = *m.event;
      EXPECT_EQ(clock.Handle(e, m.at), m.turns) << "event at " << m.at;
    } else {
      EXPECT_EQ(clock.TakeSteps(m.at), m.steps) << "steps at " << m.at;
    }
  }
  EXPECT_EQ(clock.paused(), GetParam().pausedAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayClockTest, ::testing::ValuesIn(Timelines()),
                         [](const auto& info) { return testing::CaseName(info.param.what); });

// A real-time script waits on the time played: it goes on from where the
// window went away, and the wait for the next step leaves the time away out.
TEST(PlayClock, TimePlayedStandsStillWhileAway) {
  PlayClock clock(kStep);
  clock.Start(100.0);
  WindowEvent lost, gained;
  lost.kind = Kind::FocusLost;
  gained.kind = Kind::FocusGained;
  int steps = 0;
  for (int frame = 0; frame <= 15; ++frame) steps += clock.TakeSteps(100.0 + frame * kStep);
  EXPECT_EQ(steps, 16) << "frames 0 to 15";
  clock.Handle(lost, 100.26);
  EXPECT_NEAR(clock.Played(107.0), 0.26, 1e-9);
  EXPECT_NEAR(clock.UntilNextStep(107.0), 16 * kStep - 0.26, 1e-9);
  clock.Handle(gained, 110.0);
  EXPECT_NEAR(clock.Played(110.5), 0.76, 1e-9);
  EXPECT_NEAR(clock.UntilNextStep(110.0), 16 * kStep - 0.26, 1e-9) << "the wait goes on where it stood";
}

}  // namespace
}  // namespace fenceline
