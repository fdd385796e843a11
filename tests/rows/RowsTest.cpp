// Rows and side rows turning over, their cells, arrows and broken floor.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/WalkerTemplates.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "rows/ArrowController.h"
#include "rows/CellController.h"
#include "rows/Cells.h"
#include "rows/RowController.h"
#include "rows/SideRow.h"
#include "support/GameFixture.h"

namespace fenceline {
namespace {

using content::CellKind;
using content::CellSet;
using platform::Object;
using platform::Vec3;
using testing::HeadlessGame;

// Rows are built beside the default board, far up the z axis.
constexpr float kAway = 20.0f;

// Every test starts with the game already run to 0.5 s and adds its own rows to that live scene.
// The scene reference is bound from game, so game has to be declared first.
struct RowsTest : ::testing::Test {
  HeadlessGame game;
  platform::Scene& scene = game.scene();
  void SetUp() override { game.RunUntil(0.5); }

  // A row of cells along x, centred on (0, 0, kAway); `inactive` names a
  // cell switched off before the row is created.
  RowController& Row(const std::vector<CellKind>& kinds, bool flipped = false, int inactive = -1) {
    // The whole row is put together inside the callback: handle first, so that it is child 0, then
    // the cells, then the controller with its flag. The preset test depends on the flag and the
    // switched-off cell being in place when the row is created.
    Object& root = scene.Spawn([&](platform::Scene& s) -> Object& {
      Object& row = s.CreateObject("Row");
      row.localPosition = {0.0f, 0.0f, kAway};
      content::BuildHandle(s, row, static_cast<int>(kinds.size()), CellSet::Row);
      for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Centres the cells on the root, one unit apart: three cells lie at -1, 0 and 1, two at
        // -0.5 and 0.5.
        const float dx = static_cast<float>(i) - static_cast<float>(kinds.size() - 1) * 0.5f;
        Object& cell = content::BuildCell(s, row, {dx, 0.0f, 0.0f}, kinds[i], CellSet::Row);
        if (static_cast<int>(i) == inactive) cell.SetActive(false);
      }
      row.AddComponent<RowController>().flipped = flipped;
      return row;
    });
    return *root.GetComponent<RowController>();
  }
  // A side row along z, centred on (x, 0, kAway); `shared` (if given)
  // takes the place of its middle cell.
  SideRow& Side(const std::vector<CellKind>& kinds, float x = 0.0f, Object* shared = nullptr) {
    Object& root = scene.Spawn([&](platform::Scene& s) -> Object& {
      Object& side = s.CreateObject("SideRow");
      side.localPosition = {x, 0.0f, kAway};
      // Unlike the row's controller, which collects its cells itself, the side row is handed its
      // tab and its cell list here.
      auto& sr = side.AddComponent<SideRow>();
      sr.tab = content::BuildHandle(s, side, static_cast<int>(kinds.size()), CellSet::SideRow);
      for (std::size_t i = 0; i < kinds.size(); ++i) {
        const float dz = static_cast<float>(i) - static_cast<float>(kinds.size() - 1) * 0.5f;
        // The exact comparison holds because the offsets are whole or half numbers, which floats
        // store exactly. Only an odd count has a cell at 0; with an even one the shared cell would
        // never be used.
        if (shared && dz == 0.0f) {
          // Only listed here, with no change of parent: the cell goes over to the side row when
          // that flips.
          sr.cells.emplace_back(shared);
        } else {
          sr.cells.emplace_back(&content::BuildCell(s, side, {0.0f, 0.0f, dz}, kinds[i], CellSet::SideRow));
        }
      }
      return side;
    });
    return *root.GetComponent<SideRow>();
  }
  // Copies the tags out, so a list taken before a flip can be compared with one taken after it.
  static std::vector<std::string> Tags(const RefList<Object>& cells) {
    std::vector<std::string> tags;
    for (const auto& c : cells) tags.push_back(MarkerOf(*c).tag);
    return tags;
  }
  // The index must name a cell that carries an ArrowController, since the result is dereferenced
  // unchecked.
  static ArrowController& ArrowOf(const RefList<Object>& cells, std::size_t i) {
    return *cells.at(i)->GetComponent<ArrowController>();
  }
  // False means any material other than mat0, not necessarily the second look.
  static bool LooksFirst(const ArrowController& a) { return a.baseMr->material == a.mat0; }
};

// Compares plain numbers, so angles do not wrap: 359.99 is not near 0 here.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(RowsTest, TwoFlipsOfARowTurnItOverAndBackAndReEvaluateItsArrows) {
  RowController& row = Row({CellKind::ArrowRight, CellKind::Plain, CellKind::ArrowUp});
  ASSERT_EQ(row.cells.size(), 3u) << "child 0 is the handle, never a cell";
  // Held by reference because the turn moves the cell in the world but not in the list: it stays
  // at index 0 while its x goes from -1 to 1.
  Object& first = *row.cells[0];
  const std::vector<std::string> tags = Tags(row.cells);

  row.Flip();
  EXPECT_TRUE(row.flipped) << "the flag changes at once";
  EXPECT_EQ(game.audio().CountPlays("Flip"), 1);
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(ArrowOf(row.cells, i).normRow, 1);
    EXPECT_EQ(ArrowOf(row.cells, i).dirNum, 1);
    EXPECT_FALSE(LooksFirst(ArrowOf(row.cells, i)));
  }
  // A turn takes 0.3 s, so this stops it at 90 degrees.
  game.RunFor(0.15);
  ExpectNear(row.object().up(), {-1.0f, 0.0f, 0.0f});  // half way: standing on its end
  game.RunFor(0.15);
  ExpectNear(row.object().eulerAngles(), {0.0f, 0.0f, 180.0f});
  ExpectNear(first.position(), {1.0f, 0.0f, kAway});  // end over end: the first cell is now last
  EXPECT_EQ(Tags(row.cells), tags) << "a row flip changes no tag";

  row.Flip();
  EXPECT_FALSE(row.flipped);
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(ArrowOf(row.cells, i).normRow, 0);
    // The flip back sends 0, so the sum stays at 1; the look returns to the first because the
    // row's state does.
    EXPECT_EQ(ArrowOf(row.cells, i).dirNum, 1);
    EXPECT_TRUE(LooksFirst(ArrowOf(row.cells, i)));
  }
  game.RunFor(0.3);
  ExpectNear(row.object().eulerAngles(), {0.0f, 0.0f, 0.0f});
  ExpectNear(first.position(), {-1.0f, 0.0f, kAway});
  EXPECT_EQ(Tags(row.cells), tags);
}

TEST_F(RowsTest, TwoFlipsOfASideRowSwapEveryArrowTagTwiceAndKeepTurningOneWay) {
  SideRow& side = Side({CellKind::ArrowUp, CellKind::ArrowRight, CellKind::Spike, CellKind::ArrowLeft,
                        CellKind::ArrowDown, CellKind::Plain});
  const std::vector<std::string> before = Tags(side.cells);
  // Up trades with down and left with right, cell by cell in the order built.
  const std::vector<std::string> swapped = {"CellTriggerD", "CellTriggerL", "CellTrigger",
                                            "CellTriggerR", "CellTriggerU", "Untagged"};
  Object& first = *side.cells[0];

  side.Flip();
  EXPECT_TRUE(side.flipped);
  EXPECT_EQ(Tags(side.cells), swapped) << "spikes and plain cells keep their tags";
  EXPECT_EQ(ArrowOf(side.cells, 0).sideRow, 3);
  EXPECT_FALSE(LooksFirst(ArrowOf(side.cells, 0)));
  game.RunFor(0.15);
  ExpectNear(side.object().up(), {0.0f, 0.0f, 1.0f});  // a quarter turn about x
  game.RunFor(0.15);
  ExpectNear(side.object().up(), {0.0f, -1.0f, 0.0f});
  ExpectNear(side.object().right(), {1.0f, 0.0f, 0.0f});
  // Six cells span -2.5 to 2.5 along z, so half a turn about x carries the first from one end to
  // the other.
  ExpectNear(first.position(), {0.0f, 0.0f, kAway + 2.5f});

  // To -180 from where it stands: on round the same way, not back.
  side.Flip();
  EXPECT_FALSE(side.flipped);
  EXPECT_EQ(Tags(side.cells), before);
  EXPECT_EQ(ArrowOf(side.cells, 0).sideRow, 2);
  EXPECT_TRUE(LooksFirst(ArrowOf(side.cells, 0)));
  game.RunFor(0.15);
  // Shows the direction of the turn: going back from 180 degrees would pass through +z again, as
  // in the first flip, while going on passes through -z.
  ExpectNear(side.object().up(), {0.0f, 0.0f, -1.0f});
  game.RunFor(0.15);
  ExpectNear(side.object().up(), {0.0f, 1.0f, 0.0f});
  ExpectNear(first.position(), {0.0f, 0.0f, kAway - 2.5f});
  EXPECT_EQ(game.audio().CountPlays("Flip"), 2);
}

// The arrow drawn on the face that is up, as a direction on the floor.
Vec3 DrawnArrow(const Object& cell) {
  // Looks for a child whose name begins with Glyph and which lies above the cell's centre; the
  // glyph on the underside is skipped. Its right axis is the way it points, rounded to shed the
  // small errors a rotation leaves.
  for (const Object* child : cell.children()) {
    if (child->name.rfind("Glyph", 0) != 0 || child->position().y <= cell.position().y) continue;
    const Vec3 r = child->right();
    return {std::round(r.x), 0.0f, std::round(r.z)};
  }
  // Zero stands for no arrow, matching what TagDirection gives for a tag that is not one of the
  // four.
  return Vec3(0.0f);
}

Vec3 TagDirection(const std::string& tag) {
  if (tag == "CellTriggerR") return {1, 0, 0};
  if (tag == "CellTriggerL") return {-1, 0, 0};
  if (tag == "CellTriggerU") return {0, 0, 1};
  if (tag == "CellTriggerD") return {0, 0, -1};
  return Vec3(0.0f);
}

TEST_F(RowsTest, WhicheverFaceIsUpShowsTheWayItsArrowSendsAWalker) {
  const std::vector<CellKind> arrows = {CellKind::ArrowRight, CellKind::ArrowUp, CellKind::ArrowLeft,
                                        CellKind::ArrowDown, CellKind::ArrowUp};
  RowController& row = Row(arrows);
  SideRow& side = Side(arrows, 0.0f, row.cells[2].get());  // they share the row's middle cell
  // Goes through both lists, so the shared cell is checked once as the row's and once as the side
  // row's.
  auto check = [&](const char* after) {
    for (const RefList<Object>* cells : {&row.cells, &side.cells}) {
      for (const auto& cell : *cells) {
        EXPECT_EQ(DrawnArrow(*cell), TagDirection(MarkerOf(*cell).tag))
            << after << ", cell at " << cell->position().x << ", " << cell->position().z;
      }
    }
  };
  check("as built");
  // Mixes the orders: each row after the other, and each twice running. Both flip four times, so
  // both end unflipped.
  const char* steps[] = {"row", "side", "side", "row", "side", "row", "row", "side"};
  for (const char* step : steps) {
    if (std::string(step) == "row") {
      row.Flip();
    } else {
      side.Flip();
    }
    // Lets the turn finish first, as the upper glyph is picked by height.
    game.RunFor(0.3);
    check(step);
  }
}

TEST_F(RowsTest, APresetRowStartsTurnedAndCollectsOnlyItsActiveCells) {
  RowController& row = Row({CellKind::ArrowUp, CellKind::Plain, CellKind::Plain}, true, 1);
  ExpectNear(row.object().eulerAngles(), {0.0f, 0.0f, 180.0f});  // at once, at creation
  ASSERT_EQ(row.cells.size(), 2u);
  // Child 0 is the handle, so child 2 is the second cell, the one switched off at creation.
  row.object().GetChild(2).SetActive(true);
  EXPECT_EQ(row.cells.size(), 2u) << "a cell switched on later never joins";
  EXPECT_EQ(ArrowOf(row.cells, 0).dirNum, 0) << "arrows are not re-evaluated at creation";
  row.Flip();
  EXPECT_FALSE(row.flipped);
}

TEST_F(RowsTest, ACellSharedWithASideRowTurnsWithWhicheverFlips) {
  RowController& row = Row({CellKind::Plain, CellKind::ArrowUp, CellKind::Plain});
  Object& shared = *row.cells[1];
  SideRow& side = Side({CellKind::Plain, CellKind::Plain, CellKind::Plain}, 0.0f, &shared);
  side.Flip();
  EXPECT_EQ(shared.parent(), &side.object());
  EXPECT_EQ(MarkerOf(shared).tag, "CellTriggerD");
  // The first turn has to end before the row takes the cell over, or it would be carried off half
  // turned.
  game.RunFor(0.3);
  row.Flip();
  EXPECT_EQ(shared.parent(), &row.object());
  game.RunFor(0.3);
  ExpectNear(shared.position(), {0.0f, 0.0f, kAway});  // at the centre of both, it stays put
  // Half a turn about x and then half a turn about z bring the top back up, though the cell's
  // right axis now points to -x.
  ExpectNear(shared.up(), {0.0f, 1.0f, 0.0f});         // turned over twice
}

TEST_F(RowsTest, BrokenCellsStayBrokenThroughFlipsUntilTheRowResetsThem) {
  RowController& row = Row({CellKind::Breakable, CellKind::Plain});
  auto& cell = *row.cells[0]->GetComponent<CellController>();
  cell.FallFirst();
  EXPECT_EQ(cell.fallSeq, 1);
  EXPECT_FALSE(cell.meshRenderer->enabled());
  EXPECT_FALSE(cell.floorBody->enabled()) << "the hole lets a freed figure through";
  EXPECT_TRUE(cell.cracks->activeSelf());
  EXPECT_EQ(cell.breakPs->plays(), 1);
  // A further fall on a cell already broken leaves the count at 1.
  cell.FallSecond();
  EXPECT_EQ(cell.fallSeq, 1);
  row.Flip();
  game.RunFor(0.3);
  EXPECT_EQ(cell.fallSeq, 1);

  // Undoes what FallFirst did: the count, the mesh, the floor body and the cracks all go back.
  row.ResetCells();
  EXPECT_EQ(cell.fallSeq, 0);
  EXPECT_TRUE(cell.meshRenderer->enabled());
  EXPECT_TRUE(cell.floorBody->enabled());
  EXPECT_FALSE(cell.cracks->activeSelf());

  RowController& plain = Row({CellKind::Plain, CellKind::Spike});
  plain.ResetCells();  // nothing to put back, and nothing goes wrong
  EXPECT_EQ(plain.cells.size(), 2u);
}

}  // namespace
}  // namespace fenceline
