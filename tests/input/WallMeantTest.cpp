// Taps round a wall, as a hand gives them: on the wall's length or beside
// it, near its corners, between two walls, on a standing wall and off the
// board. The same table runs in the default game on a fresh board and in
// the wall turns of both turn packs; each tap takes the wall the finger
// was on, or none, and never two.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "content/ControlButtons.h"
#include "input/DragDirCreate.h"
#include "round/RestartController.h"
#include "support/TurnGame.h"

namespace fenceline::testing {
namespace {

using platform::Vec3;

// A wall position by its pad: the pad's low-z edge (top) or its high-x
// edge (side).
struct WallRef {
  int c = 0;
  int r = 0;
  bool side = false;
};

std::string Name(const std::optional<WallRef>& w) {
  return w ? fmt::format("{}({},{})", w->side ? "Side" : "Top", w->c, w->r) : "none";
}

// The pad whose low edge is the wall tapped round: its middle, and its
// right end, where a side wall goes up, one goes down and the line of the
// wall goes on. Touches land on the floor, where the lines are drawn.
constexpr WallRef kWall{2, 1, false};
constexpr Vec3 kMiddle{-0.65f, 0.0f, -2.05f};
constexpr Vec3 kCorner{0.0f, 0.0f, -2.05f};
constexpr WallRef kUp{2, 1, true};
constexpr WallRef kDown{1, 1, true};
constexpr WallRef kOn{2, 2, false};
constexpr WallRef kParallel{3, 1, false};  // the pad's high edge
// A wall that stands raised in both turn packs' boards, and the corner at
// its left end.
constexpr WallRef kStanding{4, 2, false};
constexpr Vec3 kStandingMiddle{0.65f, 0.0f, 0.55f};
constexpr Vec3 kStandingCorner{0.0f, 0.0f, 0.55f};
// The border wall under the column of the wall tapped round.
constexpr WallRef kBorder{0, 1, false};

enum class Mode { Walls, Turns, Paths };

struct TapCase {
  std::string name;
  Vec3 at;                      // where the finger goes down
  std::optional<Vec3> slideTo;  // where it slides to before it lifts, if it does
  std::optional<WallRef> walls, turns, paths;
};

const std::vector<TapCase>& Cases() {
  const auto along = [](float a, float across) { return kMiddle + Vec3{a, 0.0f, across}; };
  const auto corner = [](float dx, float dz) { return kCorner + Vec3{dx, 0.0f, dz}; };
  const auto standing = [](float dx, float dz) { return kStandingCorner + Vec3{dx, 0.0f, dz}; };
  static const std::vector<TapCase> cases = {
      {"middle", along(0.0f, 0.0f), {}, kWall, kWall, kWall},
      {"a_fifth_along", along(0.2f, 0.0f), {}, kWall, kWall, kWall},
      {"near_the_left_end", along(-0.45f, 0.0f), {}, kWall, kWall, kWall},
      {"just_short_of_the_corner", along(0.55f, 0.05f), {}, kWall, kWall, kWall},
      {"beside_it_above", along(0.25f, 0.3f), {}, kWall, kWall, kWall},
      {"beside_it_below", along(-0.2f, -0.35f), {}, kWall, kWall, kWall},
      // A pad is 1.3 across: its middle is beyond reach of all four edges.
      {"between_two_parallel_walls", along(0.0f, 0.65f), {}, {}, {}, {}},
      {"near_the_middle_of_the_pad", along(0.05f, 0.6f), {}, {}, {}, {}},
      {"inside_the_pad_nearer_the_wall", along(0.1f, 0.45f), {}, kWall, kWall, kWall},
      {"nearer_the_parallel_wall", along(0.1f, 1.0f), {}, kParallel, kParallel, kParallel},
      // Round the corner the nearer of the walls that meet there.
      {"corner_nearer_the_side_going_up", corner(0.1f, 0.25f), {}, kUp, kUp, kUp},
      {"corner_nearer_the_wall", corner(-0.2f, 0.1f), {}, kWall, kWall, kWall},
      {"corner_nearer_the_side_going_down", corner(-0.1f, -0.2f), {}, kDown, kDown, kDown},
      {"corner_nearer_the_wall_beyond", corner(0.25f, -0.05f), {}, kOn, kOn, kOn},
      // A standing wall claims the taps on it, even near a free corner.
      {"on_a_standing_wall", kStandingMiddle, {}, kStanding, {}, {}},
      {"on_a_standing_wall_near_its_end", standing(0.25f, 0.05f), {}, kStanding, {}, {}},
      {"by_a_standing_wall_nearer_the_free_side",
       standing(0.05f, 0.25f),
       {},
       WallRef{4, 1, true},
       WallRef{4, 1, true},
       WallRef{4, 1, true}},
      // Border walls stand raised; only a fresh board of the default game
      // may start its line on one.
      {"just_off_the_board", {-0.6f, 0.0f, -4.9f}, {}, kBorder, {}, {}},
      {"well_off_the_board", {-0.6f, 0.0f, -5.3f}, {}, {}, {}, {}},
      // A finger that goes down on the wall and slides off into the pad
      // before it lifts has swiped, not tapped, where swipes draw walls;
      // in the swipe variant the press alone picks the wall.
      {"slid_off_before_lifting", along(0.3f, 0.0f), along(0.3f, 0.45f), {}, kWall, {}},
  };
  return cases;
}

struct TapRun {
  Mode mode;
  TapCase tap;
  bool tremble;  // the finger shakes a little while it is down
};

std::string ModeName(Mode m) { return m == Mode::Walls ? "walls" : m == Mode::Turns ? "turns" : "paths"; }

void PrintTo(const TapRun& r, std::ostream* os) { *os << ModeName(r.mode) << " " << r.tap.name; }

std::vector<TapRun> Runs() {
  std::vector<TapRun> out;
  for (const Mode mode : {Mode::Walls, Mode::Turns, Mode::Paths}) {
    for (const TapCase& c : Cases()) {
      for (const bool tremble : {false, true}) out.push_back({mode, c, tremble});
    }
  }
  return out;
}

// A round of `mode` waiting for the player's wall: a fresh default board,
// or the first wall turn of a turn pack's board that has `kStanding` up.
std::unique_ptr<TurnGame> WaitingForAWall(Mode mode) {
  std::unique_ptr<TurnGame> t;
  if (mode == Mode::Walls) {
    t = std::make_unique<TurnGame>("walls", 0);
  } else if (mode == Mode::Turns) {
    t = std::make_unique<TurnGame>("turns", 1);
    t->Swipe({0, 3}, TurnGame::Dir::Up);
  } else {
    t = std::make_unique<TurnGame>("paths", 0);
    t->Path({0, 0}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}});
  }
  if (mode != Mode::Walls) {
    EXPECT_TRUE(t->RunUntilPlayerActs());
    EXPECT_EQ(t->m().shotType, 1) << "the wall turn";
    EXPECT_TRUE(t->Wall(kStanding.c, kStanding.r, kStanding.side).fenceUsed);
  }
  EXPECT_TRUE(t->m().allowShot);
  return t;
}

// A tap as a hand gives it: down, and, trembling, a few drag events a
// frame apart within a few pixels, then up a little off where it went down.
void HandTap(TurnGame& t, Vec3 at, std::optional<Vec3> slideTo, bool tremble, std::mt19937& rng) {
  std::uniform_real_distribution<float> shake(-0.06f, 0.06f);
  const auto near = [&](Vec3 p) { return tremble ? p + Vec3{shake(rng), 0.0f, shake(rng)} : p; };
  t.DownAt(at);
  Vec3 last = at;
  if (tremble) {
    for (int k = 0; k < 3; ++k) {
      t.scene().RunFrame();
      t.DragTo(last = near(at));
    }
  }
  if (slideTo) {
    for (int k = 1; k <= 5; ++k) {
      t.scene().RunFrame();
      t.DragTo(last = at + (*slideTo - at) * (static_cast<float>(k) / 5.0f));
    }
  }
  t.scene().RunFrame();
  t.UpAt(near(last));
}

class Taps : public ::testing::TestWithParam<TapRun> {};

TEST_P(Taps, TakeTheWallTheFingerIsOnOrNone) {
  const TapRun& run = GetParam();
  const std::optional<WallRef>& expected = run.mode == Mode::Walls   ? run.tap.walls
                                           : run.mode == Mode::Turns ? run.tap.turns
                                                                     : run.tap.paths;
  std::unique_ptr<TurnGame> t = WaitingForAWall(run.mode);
  Manager& m = t->m();
  DragDirCreate& drag = t->game().Get<DragDirCreate>("DragDirCreate");
  std::vector<FenceController*> standing;
  for (auto& ref : *m.allFences) {
    if (ref->fenceUsed) standing.push_back(ref.get());
  }

  std::mt19937 rng(static_cast<std::uint32_t>(std::hash<std::string>{}(run.tap.name)));
  HandTap(*t, run.tap.at, run.tap.slideTo, run.tremble, rng);

  // What the tap took: in the default game the wall step's last wall (a
  // border wall is raised already), in a wall turn the wall raised.
  std::vector<FenceController*> taken;
  if (run.mode == Mode::Walls) {
    ASSERT_LE(drag.fenceMoves, 1) << "one tap, one wall";
    if (drag.fenceMoves == 1) taken.push_back(drag.lastFence.get());
  } else {
    for (auto& ref : *m.allFences) {
      if (ref->fenceUsed && std::find(standing.begin(), standing.end(), ref.get()) == standing.end()) {
        taken.push_back(ref.get());
      }
    }
    ASSERT_LE(taken.size(), 1u) << "one tap, one wall";
  }
  FenceController* want = expected ? &t->Wall(expected->c, expected->r, expected->side) : nullptr;
  FenceController* got = taken.empty() ? nullptr : taken.front();
  const auto where = [](FenceController* f) {
    if (!f) return std::string("none");
    const Vec3 p = f->object().position();
    return fmt::format("the wall at {:.2f},{:.2f}", p.x, p.z);
  };
  EXPECT_EQ(got, want) << "took " << where(got) << ", expected " << Name(expected) << " (" << where(want) << ")";
  EXPECT_EQ(t->game().CountLog("FenceHit Hitsname"), run.mode == Mode::Turns && want ? 1 : 0);

  if (run.mode == Mode::Walls) return;
  t->scene().RunFrame();
  if (want) {
    EXPECT_EQ(m.shotType, 0) << "the wall ends the wall turn";
    EXPECT_EQ(t->gm().instructText->text, "Your move");
  } else {
    EXPECT_EQ(m.shotType, 1) << "the wall turn waits for a wall";
    EXPECT_TRUE(m.allowShot);
  }
}

// In the default game a line goes on from its open end, tap by tap, each
// off the wall's middle: the walls the line may take next answer, its own
// walls and every other wall do not, and the line set off at the border
// ends the round's input.
TEST(TapsInTheLine, ContinueItFromItsOpenEndOnly) {
  TurnGame t("walls", 0);
  DragDirCreate& drag = t.game().Get<DragDirCreate>("DragDirCreate");
  std::mt19937 rng(7);
  const Vec3 farEnd{0.0f, 0.0f, -0.75f};  // the far end of kUp
  struct Step {
    std::string what;
    Vec3 at;
    std::optional<WallRef> takes;
  };
  const std::vector<Step> steps = {
      {"the first wall, off its middle", kMiddle + Vec3{0.3f, 0.0f, 0.1f}, kWall},
      {"a side wall at its right end", kCorner + Vec3{0.1f, 0.0f, 0.3f}, kUp},
      {"the first wall again", kMiddle + Vec3{-0.3f, 0.0f, 0.05f}, {}},
      {"the line's last wall", kCorner + Vec3{0.05f, 0.0f, 0.9f}, {}},
      {"by the open end, nearer the last wall", farEnd + Vec3{0.05f, 0.0f, -0.2f}, {}},
      {"the side wall going down from the corner left behind", kCorner + Vec3{-0.05f, 0.0f, -0.5f}, {}},
      {"a free wall far from the line", {1.95f, 0.0f, 2.45f}, {}},
      {"on from the open end, to the left", farEnd + Vec3{-0.35f, 0.0f, 0.1f}, WallRef{3, 1, false}},
      {"on to the left, by the border", {-1.7f, 0.0f, -0.85f}, WallRef{3, 0, false}},
      {"anything, after the boom", {-0.65f, 0.0f, 0.55f}, {}},
  };
  int walls = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    FenceController* lastBefore = drag.lastFence.get();
    const int movesBefore = drag.fenceMoves;
    HandTap(t, step.at, {}, true, rng);
    if (step.takes) {
      ++walls;
      EXPECT_EQ(drag.fenceMoves, movesBefore + 1);
      EXPECT_EQ(drag.lastFence.get(), &t.Wall(step.takes->c, step.takes->r, step.takes->side)) << Name(step.takes);
    } else {
      EXPECT_EQ(drag.fenceMoves, movesBefore);
      EXPECT_EQ(drag.lastFence.get(), lastBefore);
    }
    EXPECT_EQ(t.game().CountLog("GoBoom ---- "), walls == 4 ? 1 : 0);
  }
  EXPECT_EQ(walls, 4);
  EXPECT_EQ(t.game().audio().CountPlays("AddFence"), 4);
}

// The board replayed while the finger is down on a wall: the tap went with
// the old board, and lifting takes nothing on the new one.
TEST(TapsInTheLine, ATapOutlivesNoBoard) {
  TurnGame t("walls", 0);
  const Vec3 at = kMiddle + Vec3{0.3f, 0.0f, 0.1f};
  t.DownAt(at);
  t.game().Get<RestartController>(content::kRestartButton).Restart();
  ASSERT_TRUE(t.game().HasLog("Restart"));
  t.game().RunFor(1.5);
  ASSERT_TRUE(t.m().allowShot) << "the new board is open";
  FenceController& fresh = t.Wall(kWall.c, kWall.r, kWall.side);
  t.UpAt(at);
  EXPECT_FALSE(fresh.fenceUsed);
  EXPECT_EQ(t.game().Get<DragDirCreate>("DragDirCreate").fenceMoves, 0);
  // The next tap on it is a tap again.
  t.DownAt(at);
  t.UpAt(at);
  EXPECT_TRUE(fresh.fenceUsed);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Taps, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<TapRun>& info) {
                           return ModeName(info.param.mode) + "_" + info.param.tap.name +
                                  (info.param.tremble ? "_trembling" : "");
                         });

}  // namespace
}  // namespace fenceline::testing
