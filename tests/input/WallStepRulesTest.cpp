// The solver follows exactly the rules the wall step enforces: along
// random lines tapped through the real touch path, with the offsets a
// finger brings, the touch triggers left on after every step are the
// solver's continuations, the bombs go off exactly where the solver ends
// the line, and the line the game holds reads back as the solver's.
#include <gtest/gtest.h>

#include <set>

#include "board/FenceController.h"
#include "input/BoardReading.h"
#include "input/DragDirCreate.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "solver/Solver.h"
#include "state/Manager.h"
#include "support/GameFixture.h"
#include "support/Swipe.h"

namespace fenceline::testing {
namespace {

std::set<int> TouchableIds() {
  std::set<int> out;
  for (auto& ref : *Manager::instance->allFences) {
    if (!ref->trigger->activeSelf()) continue;
    const auto place = PlaceOf(*ref);
    EXPECT_TRUE(place) << "a wall off the grid";
    if (place) out.insert(place->id());
  }
  return out;
}

std::set<int> Continuations(const solver::LineState& s) {
  std::array<int, solver::kWalls> next;
  const int n = s.Continuations(next);
  return {next.begin(), next.begin() + n};
}

// A point on the wall's touch trigger, off its centre as a finger lands:
// the trigger covers the middle of the edge only, clear of the corners.
platform::Vec3 Near(const WallPlace& w, platform::Random& random) {
  const float along = random.Range(-0.12f, 0.12f);
  const float across = random.Range(-0.1f, 0.1f);
  return w.touch() + (w.side ? platform::Vec3{across, 0.0f, along} : platform::Vec3{along, 0.0f, across});
}

TEST(WallStepRules, AreTheSolversAlongRandomLines) {
  platform::Random random(11);
  auto pick = [&](int n) { return random.Range(0, n); };
  for (int round = 0; round < 40; ++round) {
    HeadlessGame game(HeadlessGame::Options{.seed = static_cast<std::uint64_t>(round + 1)});
    game.RunFor(0.5);
    auto& drag = game.Get<DragDirCreate>("DragDirCreate");
    const solver::Line line = solver::RandomLine({}, pick);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    solver::LineState at;
    ASSERT_EQ(TouchableIds(), Continuations(at)) << "every wall position takes the first wall";
    for (const WallPlace& w : line) {
      SCOPED_TRACE(w.name());
      const bool boom = at.SetsOff(w);
      const platform::Vec3 touch = Near(w, random);
      TouchDown(game.scene(), touch);
      TouchUp(game.scene(), touch);
      at = at.After(w);
      ASSERT_EQ(game.CountLog("GoBoom ---- "), boom ? 1 : 0);
      if (boom) break;
      ASSERT_EQ(TouchableIds(), Continuations(at));
      const solver::LineState read = ReadLine(drag);
      EXPECT_EQ(read.last, at.last);
      EXPECT_EQ(read.open, at.open);
      EXPECT_EQ(read.steps, at.steps);
      game.RunFrames(1);
    }
    EXPECT_EQ(RaisedWalls(*Manager::instance->allFences), [&] {
      Topology t;
      for (const WallPlace& w : line) t.Raise(w);
      return t;
    }());
  }
}

}  // namespace
}  // namespace fenceline::testing
