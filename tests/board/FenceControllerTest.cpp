/*
 * Drives single walls of a built board through selection, clearing, hiding and showing, and reads
 * the result from their parts and from the manager. Selecting a wall raises its segments one per
 * frame, but just the first time; later selections show it again without moving it. Interior walls
 * also enter the manager's trail, which holds the last three selected and decides which stay
 * highlighted. Tests that look at heights let the scene run 0.4 s first, so that the rise has
 * ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/SmallFence.h"
#include "support/BoardFixture.h"

namespace fenceline::testing {
namespace {

using FenceControllerTest = BoardFixture;

// Collects the segments' renderer states in list order, so one comparison checks which are visible
// and also that no others are.
std::vector<bool> Enabled(const FenceController& f) {
  std::vector<bool> out;
  for (auto& mr : f.smallFencesMrs) out.push_back(mr->enabled());
  return out;
}

TEST_F(FenceControllerTest, RaisingOrderFollowsTheDirection) {
  struct Case {
    std::string direction;
    bool firstListedFirst;
  };
  // Just the exact text "Up" starts from the first listed segment. Lower-case "up", an empty
  // string and unknown words all start from the last, as "Down" does.
  const std::vector<Case> cases = {{"Up", true}, {"Down", false}, {"none", false}, {"", false}, {"up", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("direction '" + c.direction + "'");
    // A wall rises once, so each case needs a fresh board.
    BuildBoard(4);
    FenceController& w = WallAt(-0.65f, -0.75f);
    ASSERT_FALSE(w.isBorder);
    const std::size_t n = w.smallFences.size();
    // With two segments both directions would look alike after the second step. With three, "Up"
    // shows 0 then 1, and the others show 2 then 1.
    ASSERT_GE(n, 3u);
    std::vector<float> start;
    // Heights are noted before the call, since the rise is measured relative to them.
    for (auto& s : w.smallFences) start.push_back(s->object().localPosition.y);
    w.FenceSelected(c.direction);
    // The first segment shows within the call, the others one frame apart.
    std::vector<bool> expect(n, false);
    expect[c.firstListedFirst ? 0 : n - 1] = true;
    EXPECT_EQ(Enabled(w), expect);
    scene->RunFrame();
    expect[c.firstListedFirst ? 1 : n - 2] = true;
    EXPECT_EQ(Enabled(w), expect);
    scene->RunFor(0.4);
    EXPECT_EQ(Enabled(w), std::vector<bool>(n, true));
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_NEAR(w.smallFences[i]->object().localPosition.y, start[i] + 0.8f, 1e-5f);
    }
    EXPECT_TRUE(w.fenceUsed);
    EXPECT_TRUE(Shown(w.fence));
    EXPECT_TRUE(Shown(w.highlighter));
  }
}

TEST_F(FenceControllerTest, SecondSelectionRaisesNothingButReentersTheTrail) {
  BuildBoard(4);
  FenceController& w = WallAt(-0.65f, -0.75f);
  w.FenceSelected("Up");
  scene->RunFor(0.4);
  std::vector<float> risen;
  for (auto& s : w.smallFences) risen.push_back(s->object().localPosition.y);
  // The other direction is used on purpose: it must not start a new rise from the far end.
  w.FenceSelected("Down");
  scene->RunFor(0.4);
  for (std::size_t i = 0; i < risen.size(); ++i) {
    EXPECT_FLOAT_EQ(w.smallFences[i]->object().localPosition.y, risen[i]);
  }
  // The trail does not drop duplicates, so the same wall fills two of its places.
  ASSERT_EQ(manager->lastFences->size(), 2u);
  EXPECT_EQ((*manager->lastFences)[0].get(), &w);
  EXPECT_EQ((*manager->lastFences)[1].get(), &w);
  EXPECT_EQ(manager->currentFence.get(), &w);
}

TEST_F(FenceControllerTest, TrailKeepsTheLastThreeHighlighted) {
  BuildBoard(4);
  std::vector<FenceController*> walls = {&WallAt(-1.95f, -0.75f), &WallAt(-0.65f, -0.75f), &WallAt(0.65f, -0.75f),
                                         &WallAt(1.95f, -0.75f)};
  // No frame runs between the calls, so the trail and the highlights must be up to date when each
  // call returns.
  for (FenceController* w : walls) w->FenceSelected("Down");
  ASSERT_EQ(manager->lastFences->size(), 3u);
  EXPECT_FALSE(Shown(walls[0]->highlighter));
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(Shown(walls[static_cast<std::size_t>(i)]->highlighter));
    // The oldest entry comes first. With walls[0] pushed out, walls[1] sits at index 0 and
    // walls[3] at index 2.
    EXPECT_EQ((*manager->lastFences)[static_cast<std::size_t>(i - 1)].get(), walls[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(manager->currentFence.get(), walls[3]);
}

TEST_F(FenceControllerTest, BorderWallSelectedAgainStaysOutOfTheTrail) {
  BuildBoard(4);
  FenceController& b = WallAt(-2.6f, -0.1f);
  ASSERT_TRUE(b.isBorder);
  // Emptied so that finding the border material afterwards proves that this selection put it back.
  b.smallFencesMrs[0]->material = {};
  b.FenceSelected("Up");
  EXPECT_TRUE(Shown(b.fence));
  EXPECT_TRUE(Shown(b.trigger));
  EXPECT_FALSE(Shown(b.highlighter));
  EXPECT_EQ(b.smallFencesMrs[0]->material, b.borderMat);
  EXPECT_TRUE(manager->lastFences->empty());
  EXPECT_FALSE(manager->currentFence);
}

TEST_F(FenceControllerTest, ClearThenShowFencesReady) {
  BuildBoard(4);
  FenceController& used = WallAt(-0.65f, -0.75f);
  FenceController& fresh = WallAt(0.65f, -0.75f);
  used.FenceSelected("Up");
  scene->RunFor(0.4);
  const float risenY = used.smallFences[0]->object().localPosition.y;
  // Clearing hides the wall and brings its touch trigger back, but it stays marked as used, which
  // the next steps rely on.
  used.Clear();
  EXPECT_FALSE(Shown(used.fence));
  EXPECT_TRUE(Shown(used.trigger));
  EXPECT_TRUE(Shown(used.highlighter));
  EXPECT_TRUE(used.fenceUsed);

  // Trigger and highlight are both taken down first; otherwise a call that does nothing could not
  // be told from one that shows them.
  used.UnHighLight();
  used.HideFencesPoses();
  used.ShowFencesReady(false);  // a used wall is left alone
  EXPECT_FALSE(Shown(used.trigger));
  EXPECT_FALSE(Shown(used.highlighter));

  fresh.HideFencesPoses();
  fresh.ShowFencesReady(true);  // opponent's turn: highlight only
  EXPECT_FALSE(Shown(fresh.fence));
  EXPECT_FALSE(Shown(fresh.trigger));
  EXPECT_TRUE(Shown(fresh.highlighter));
  fresh.ShowFencesReady(false);
  EXPECT_TRUE(Shown(fresh.trigger));
  fresh.HideFencesPoses();
  fresh.ShowFencesReadyHidden();
  EXPECT_TRUE(Shown(fresh.trigger));

  used.FenceSelected("Up");  // shows again without a second rise
  scene->RunFor(0.4);
  EXPECT_TRUE(Shown(used.fence));
  EXPECT_FLOAT_EQ(used.smallFences[0]->object().localPosition.y, risenY);

  // Switched on by hand, so that the hiding has something to undo.
  fresh.newHigh->SetActive(true);
  fresh.HideNewHigh();
  EXPECT_FALSE(Shown(fresh.newHigh));
  fresh.ShowFencesInitial();
  EXPECT_TRUE(Shown(fresh.fence));
  EXPECT_TRUE(Shown(fresh.trigger));
  EXPECT_TRUE(Shown(fresh.highlighter));
}

}  // namespace
}  // namespace fenceline::testing
