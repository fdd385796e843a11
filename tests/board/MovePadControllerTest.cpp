/*
 * Checks pads and crowd figures: which neighbours a selected pad offers, how its looks and touch
 * box change, the opponent's three-pad path, the burst of a bomb pad, and a figure's colour and
 * hat. Tests that need pads build a board through the fixture, call methods on a pad directly and
 * read the result from the pads and from the manager's shared lists. In the bomb test the scene is
 * run forward in steps, so its checks depend on the order and length of the waits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "figures/People.h"
#include "support/BoardFixture.h"

namespace fenceline::testing {
namespace {

using MovePadControllerTest = BoardFixture;
using Cell = std::pair<int, int>;

// Keeps the order of the list, so comparing two results also checks the order of the pads. Each
// pair is (c, r).
std::vector<Cell> Cells(const RefList<MovePadController>& list) {
  std::vector<Cell> out;
  for (auto& p : list) out.emplace_back(p->c, p->r);
  return out;
}

// One selected pad and what it should offer. A direction blocked by the edge is an empty list, not
// a missing one, so there are four lists in every case. Up raises c and Right raises r.
struct ReachCase {
  Cell pad;
  std::vector<std::vector<Cell>> lists;  // Up, Down, Right, Left
};

TEST_F(MovePadControllerTest, ReachListsNearestFirst) {
  // At most two pads are offered each way. From (3, 1), Left holds only (3, 0), because the next
  // step would be r = -1; from the corner (6, 3), Up and Right are empty.
  const std::vector<ReachCase> cases = {
      {{0, 0}, {{{1, 0}, {2, 0}}, {}, {{0, 1}, {0, 2}}, {}}},
      {{6, 3}, {{}, {{5, 3}, {4, 3}}, {}, {{6, 2}, {6, 1}}}},
      {{3, 1}, {{{4, 1}, {5, 1}}, {{2, 1}, {1, 1}}, {{3, 2}, {3, 3}}, {{3, 0}}}},
  };
  BuildBoard(4);  // no bomb pads
  for (const ReachCase& rc : cases) {
    SCOPED_TRACE(::testing::Message() << "pad " << rc.pad.first << "," << rc.pad.second);
    // Clears the looks left by the previous case, which could otherwise show on pads outside the
    // current lists.
    for (auto& p : *manager->allCells) p->Reset();
    MovePadController& sel = Pad(rc.pad.first, rc.pad.second);
    sel.PadSelected(2);
    ASSERT_EQ(manager->highLightList->size(), 4u);
    // Collects the pads of all four directions, so the loop over the board can check both ways:
    // listed pads are shown and the rest are not.
    std::set<MovePadController*> highlighted;
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(Cells((*manager->highLightList)[d]), rc.lists[d]) << "direction " << d;
      for (auto& p : (*manager->highLightList)[d]) highlighted.insert(p.get());
    }
    for (auto& p : *manager->allCells) {
      const bool inList = highlighted.count(p.get()) > 0;
      EXPECT_EQ(Shown(p->padPreposed), inList) << p->c << "," << p->r;
      if (inList) {
        EXPECT_EQ(p->colorId, 2);
        EXPECT_TRUE(p->boxCollider->enabled());
      }
    }
    EXPECT_TRUE(Shown(sel.padSelected));
    EXPECT_FALSE(Shown(sel.padPreposed));
  }
}

TEST_F(MovePadControllerTest, LooksAndTouch) {
  BuildBoard(4);
  MovePadController& p = Pad(2, 2);
  // The calls build on each other, so their order matters. The touch box is off after the first
  // two, the second PathShowHighLight leaves it off, and PadHighlighted turns it on again.
  p.PathShowHighLight(1, false);
  p.PathShow(0, true);  // keeps a proposed look already shown
  EXPECT_TRUE(Shown(p.padSelected));
  EXPECT_TRUE(Shown(p.padPreposed));
  EXPECT_FALSE(p.boxCollider->enabled());
  p.PathShowHighLight(3, false);  // hides the selected look, touch unchanged
  EXPECT_FALSE(Shown(p.padSelected));
  EXPECT_FALSE(p.boxCollider->enabled());
  EXPECT_EQ(p.padPreposedMr->material, p.preposedColors[3]);
  p.PadHighlighted(0);
  EXPECT_TRUE(p.boxCollider->enabled());
  p.Reset();
  EXPECT_TRUE(p.padNormalMr->enabled());
  EXPECT_FALSE(Shown(p.padSelected));
  EXPECT_FALSE(Shown(p.padPreposed));
  p.HideAll();
  EXPECT_FALSE(Shown(p.padNormal));
  EXPECT_FALSE(p.boxCollider->enabled());

  MovePadController& q = Pad(1, 1);
  q.Setup(1, 1, 2);
  EXPECT_TRUE(Shown(platform::Ref<platform::Object>(&q.extraText->object())));
  EXPECT_EQ(q.extraText->text, "+2");
}

TEST_F(MovePadControllerTest, OpponentPathRunsThreePadsDown) {
  BuildBoard(4);
  // The path keeps r and lowers c: from (5, 2) it takes 4, 3 and 2 and returns the last pad.
  // pathPads leaves out the starting pad, while usedCells begins with it.
  MovePadController* last = Pad(5, 2).GetEnPath();
  ASSERT_EQ(last, &Pad(2, 2));
  EXPECT_EQ(Cells(*manager->pathPads), (std::vector<Cell>{{4, 2}, {3, 2}, {2, 2}}));
  EXPECT_EQ(Cells(*manager->usedCells), (std::vector<Cell>{{5, 2}, {4, 2}, {3, 2}, {2, 2}}));
  EXPECT_EQ(Pad(5, 2).colorId, 1);
  EXPECT_TRUE(Shown(Pad(5, 2).padSelected));
  for (int c = 2; c <= 4; ++c) {
    EXPECT_EQ(Pad(c, 2).colorId, 1);
    EXPECT_TRUE(Shown(Pad(c, 2).padPreposed));
    EXPECT_TRUE(Pad(c, 2).boxCollider->enabled()) << "touch left as it was";
  }
  // Three steps down from c = 2 would end at c = -1, so there is no last pad to return.
  EXPECT_EQ(Pad(2, 0).GetEnPath(), nullptr) << "too close to the low edge";
}

// A figure without a body: the release sequence's own placement stays put.
platform::Object& StillFigure(platform::Scene& s) {
  platform::Object& o = s.CreateObject("StillFigure");
  auto& p = o.AddComponent<People>();
  // Four entries keep index 3, the colour of the bomb used below, within the list.
  for (int i = 0; i < 4; ++i) p.peopleColors.push_back({});
  return o;
}

TEST_F(MovePadControllerTest, BombReleasesSixtyFiguresOfItsColour) {
  BuildBoard(3);
  MovePadController& bomb = Pad(0, 0);  // colour 3 on board 3
  ASSERT_EQ(bomb.colorId, 3);
  bomb.peoplePre = StillFigure;
  // Looked up afresh on each call, since the number of children grows while the burst runs.
  // Children without a People component are skipped.
  auto figures = [&] {
    std::vector<platform::Object*> out;
    for (platform::Object* ch : bomb.object().children()) {
      if (ch->GetComponent<People>()) out.push_back(ch);
    }
    return out;
  };
  bomb.GoBoom();
  scene->RunFor(0.55);
  EXPECT_TRUE(figures().empty()) << "the burst comes 0.6 s after the boom";
  // One figure a frame: a wait of 0.01 s lasts until the next frame.
  scene->RunFor(0.6 + 50.0 / 60.0 - 0.55);
  // 50 frames after the burst began, about 50 figures exist. The loose limits allow for a shift of
  // some frames but still fail if all 60 come at once.
  EXPECT_GT(figures().size(), 40u);
  EXPECT_LT(figures().size(), 60u);
  EXPECT_TRUE(bomb.padSelectedMr->enabled()) << "the pad keeps its colour until the last figure";
  // 0.3 s is 18 frames, more than the ten or so figures still to come.
  scene->RunFor(0.3);
  const auto all = figures();
  ASSERT_EQ(all.size(), 60u);
  EXPECT_FALSE(bomb.padSelectedMr->enabled());
  const platform::Vec3 centre = bomb.object().position();
  // The upper limits alone would also pass with every figure on the centre, so the largest offset
  // on each axis is kept and must exceed half the allowed 0.4.
  float spreadX = 0, spreadZ = 0;
  for (platform::Object* f : all) {
    EXPECT_EQ(f->tag, "Person3");
    EXPECT_EQ(f->GetComponent<People>()->personId, 3);
    const platform::Vec3 p = f->position();
    EXPECT_LE(std::fabs(p.x - centre.x), 0.4f + 1e-5f);
    EXPECT_LE(std::fabs(p.z - centre.z), 0.4f + 1e-5f);
    EXPECT_NEAR(p.y, centre.y + 0.6f, 1e-5f);
    spreadX = std::max(spreadX, std::fabs(p.x - centre.x));
    spreadZ = std::max(spreadZ, std::fabs(p.z - centre.z));
  }
  EXPECT_GT(spreadX, 0.2f) << "drawn over the whole square";
  EXPECT_GT(spreadZ, 0.2f);
}

// The one id given to Setup decides the tag, the palette entry and the hat: 2 gives Person2,
// colour 2 and Hat2, with the other three hats hidden.
TEST_F(MovePadControllerTest, CrowdFigureTakesColourAndHat) {
  BuildBoard(4);
  platform::Object& fig = scene->Spawn(content::FigureTemplate, {0, 0.6f, 0}, platform::Quat{1, 0, 0, 0}, level);
  People& person = *fig.GetComponent<People>();
  person.Setup(2);
  scene->RunFrame();
  EXPECT_EQ(fig.tag, "Person2");
  EXPECT_EQ(person.stickMr->material.color, content::FigurePalette()[2]);
  int hats = 0;
  for (int id = 0; id < 4; ++id) {
    platform::Object* hat = fig.FindChild("Hat" + std::to_string(id));
    ASSERT_NE(hat, nullptr);
    hats += hat->activeSelf();
    EXPECT_EQ(hat->activeSelf(), id == 2);
  }
  EXPECT_EQ(hats, 1);
}

}  // namespace
}  // namespace fenceline::testing
