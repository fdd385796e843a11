/*
 * Builds boards by level number and checks what their start produces: the grid of pads, one wall
 * per edge, the raised border with its colliders, the bomb pads and the state dump. Column c runs
 * along z and row r along x, and pads are stored column by column, so the pad (c, r) has index 4c
 * + r. The final tests swap a template for a bare object and expect one logged fault while the
 * scene keeps running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "app/DumpBoard.h"
#include "board/SmallFence.h"
#include "figures/WallPhysics.h"
#include "platform/Physics.h"
#include "support/BoardFixture.h"

namespace fenceline::testing {
namespace {

using GameBoardTest = BoardFixture;

TEST_F(GameBoardTest, GridOfPadsAndWallPositions) {
  BuildBoard(0);
  ASSERT_EQ(manager->cellHolder->size(), 7u);
  ASSERT_EQ(manager->allCells->size(), 28u);
  for (int c = 0; c < 7; ++c) {
    ASSERT_EQ((*manager->cellHolder)[c].size(), 4u);
    for (int r = 0; r < 4; ++r) {
      MovePadController& p = Pad(c, r);
      EXPECT_EQ(p.c, c);
      EXPECT_EQ(p.r, r);
      // Pad (6, 3) is therefore number 4 * 6 + 3 = 27, the last one; the dump test below counts on
      // the same order.
      EXPECT_EQ((*manager->allCells)[static_cast<std::size_t>(4 * c + r)].get(), &p) << "build order";
      EXPECT_EQ(p.extraMoves, 0);
      EXPECT_FALSE(Shown(platform::Ref<platform::Object>(&p.extraText->object())));
      // Each pad keeps its low-z and high-x edges.
      EXPECT_NEAR(p.fenceTop->object().position().z, p.object().position().z - 0.65f, 1e-4f);
      EXPECT_NEAR(p.fenceSide->object().position().x, p.object().position().x + 0.65f, 1e-4f);
    }
  }
  const platform::Vec3 first = Pad(0, 0).object().position();
  const platform::Vec3 last = Pad(6, 3).object().position();
  // Pads stand 1.3 apart: x = -1.95 + 1.3r and z = -4.0 + 1.3c, which puts pad (6, 3) at (1.95,
  // 3.8).
  EXPECT_NEAR(first.x, -1.95f, 1e-4f);
  EXPECT_NEAR(first.z, -4.0f, 1e-4f);
  EXPECT_NEAR(last.x, 1.95f, 1e-4f);
  EXPECT_NEAR(last.z, 3.8f, 1e-4f);

  // Two edges for each of 28 pads make 56; the 4 along the high-z end and the 7 along the low-x
  // side, which no pad keeps, make 67.
  ASSERT_EQ(Fences().size(), 67u);
  int border = 0, side = 0;
  std::set<std::pair<int, int>> places;
  for (auto& f : Fences()) {
    const platform::Vec3 p = f->object().position();
    EXPECT_NEAR(p.y, 0.6f, 1e-5f);
    border += f->isBorder;
    side += f->isSide;
    // Rounded to whole hundredths, so that float noise cannot make one place look like two.
    places.insert({static_cast<int>(std::lround(p.x * 100)), static_cast<int>(std::lround(p.z * 100))});
    // Side walls are turned a quarter about the vertical axis.
    EXPECT_NEAR(std::fabs(f->object().right().z), f->isSide ? 1.0f : 0.0f, 1e-5f);
    // The edges lie half a pad, 0.65, beyond the outer pads. In z that gives -4.65 and 4.45, which
    // are not symmetric about zero, so each is tested separately.
    const bool onEdge =
        std::fabs(std::fabs(p.x) - 2.6f) < 1e-3f || std::fabs(p.z + 4.65f) < 1e-3f || std::fabs(p.z - 4.45f) < 1e-3f;
    EXPECT_EQ(f->isBorder, onEdge) << p.x << "," << p.z;
  }
  // Four walls at each end and seven along each side.
  EXPECT_EQ(border, 22);
  // Seven columns with five side walls each, the outer two included; the other 32 walls lie
  // across.
  EXPECT_EQ(side, 35);
  EXPECT_EQ(places.size(), 67u) << "one wall position per edge";
}

TEST_F(GameBoardTest, BorderWallsStandRaisedAndInteriorOnesDoNot) {
  BuildBoard(0);
  // Gives the border walls time to finish the rise that the board's start set off.
  scene->RunFor(0.4);
  for (auto& f : Fences()) {
    SCOPED_TRACE(::testing::Message() << f->object().position().x << "," << f->object().position().z);
    EXPECT_EQ(f->fenceUsed, f->isBorder);
    EXPECT_EQ(Shown(f->fence), f->isBorder);
    EXPECT_TRUE(Shown(f->trigger)) << "every touch trigger starts active";
    EXPECT_FALSE(Shown(f->highlighter));
    for (std::size_t i = 0; i < f->smallFences.size(); ++i) {
      EXPECT_EQ(f->smallFencesMrs[i]->enabled(), f->isBorder);
      if (f->isBorder) {
        EXPECT_EQ(f->smallFencesMrs[i]->material, f->borderMat);
        // Risen 0.8 from the template's height: the top of the segment above the floor.
        EXPECT_GT(f->smallFences[i]->object().position().y, 0.0f);
      }
    }
  }
}

TEST_F(GameBoardTest, BorderBodiesReachOutwardOnly) {
  BuildBoard(0);
  int checked = 0;
  for (auto& f : Fences()) {
    f->FenceSelected("none");  // shows interior bodies too
    auto* body = f->fence->FindChild("WallBody");
    ASSERT_NE(body, nullptr);
    auto* box = body->GetComponent<platform::BoxCollider>();
    const platform::Vec3 wall = f->object().position();
    // Taken to world space, so the quarter turn of the side walls is already included.
    const platform::Vec3 centre = body->TransformPoint(box->center);
    EXPECT_EQ(body->tag, "Fence");
    EXPECT_NEAR(centre.y, 1.0f, 1e-4f) << "2.0 tall from the floor up";
    if (!f->isBorder) {
      EXPECT_NEAR(box->size.z, 0.16f, 1e-6f);
      EXPECT_NEAR(glm::length(platform::Vec2(centre.x - wall.x, centre.z - wall.z)), 0.0f, 1e-4f);
      continue;
    }
    ++checked;
    // The extra 1.0 of thickness goes with a shift of 0.5 outward, so the inner face stays 0.58 -
    // 0.5 = 0.08 from the wall's line, just as on an interior wall of 0.16.
    EXPECT_NEAR(box->size.z, 1.16f, 1e-6f);
    // The thick part lies beyond the edge, away from the pads.
    const platform::Vec2 out =
        f->isSide ? platform::Vec2(wall.x > 0 ? 1.0f : -1.0f, 0.0f) : platform::Vec2(0.0f, wall.z > 0 ? 1.0f : -1.0f);
    const platform::Vec2 shift(centre.x - wall.x, centre.z - wall.z);
    EXPECT_NEAR(glm::dot(shift, out), 0.5f, 1e-4f);
  }
  // Makes sure the border branch really ran, once for each border wall.
  EXPECT_EQ(checked, 22);
}

struct BombCase {
  int level;
  std::vector<GameBoard::Bomb> bombs;
  // Kept apart from the list itself because an own list may be empty, which is not the same as
  // having none.
  bool own = false;  // the level brings its own list instead of the table's
};

TEST_F(GameBoardTest, BombPadsOfEachBoardInTableOrder) {
  // Each entry is column, row, colour. The last case matters most: an empty own list must leave
  // level 2 without bombs and not fall back to the six in its table.
  const std::vector<BombCase> cases = {
      {0, {{6, 0, 2}, {6, 3, 2}, {0, 0, 0}, {0, 3, 0}}},
      {1, {{1, 0, 0}, {1, 3, 2}, {3, 1, 0}, {3, 3, 2}}},
      {2, {{6, 0, 2}, {6, 3, 2}, {3, 1, 2}, {0, 0, 0}, {0, 3, 0}, {4, 2, 0}}},
      {3, {{0, 0, 3}, {3, 0, 3}, {5, 1, 0}, {6, 3, 2}}},
      {4, {}},
      {0, {{3, 2, 3}}, true},
      {2, {}, true},
  };
  for (const BombCase& bc : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << bc.level << (bc.own ? " with its own bombs" : ""));
    BuildBoard(bc.level, bc.own ? std::optional(bc.bombs) : std::nullopt);
    ASSERT_EQ(manager->booms->size(), bc.bombs.size());
    for (std::size_t i = 0; i < bc.bombs.size(); ++i) {
      MovePadController& p = *(*manager->booms)[i];
      EXPECT_EQ(p.c, bc.bombs[i].c);
      EXPECT_EQ(p.r, bc.bombs[i].r);
      EXPECT_EQ(p.colorId, bc.bombs[i].colour);
      EXPECT_FALSE(p.boxCollider->enabled()) << "a bomb pad takes no touches";
      EXPECT_TRUE(Shown(p.padSelected));
      EXPECT_FALSE(p.padNormalMr->enabled());
      // The colour number is also the index into the pad's selected materials.
      EXPECT_EQ(p.padSelectedMr->material, p.selectedColors[static_cast<std::size_t>(p.colorId)]);
    }
    int touchable = 0;
    for (auto& p : *manager->allCells) touchable += p->boxCollider->enabled();
    // Counted over the whole board, so a pad disabled by mistake shows up too; level 2 leaves 28 -
    // 6 = 22.
    EXPECT_EQ(touchable, 28 - static_cast<int>(bc.bombs.size()));
  }
}

TEST_F(GameBoardTest, DumpShowsTheBoard) {
  BuildBoard(2);
  Fences()[2]->FenceSelected("Up");  // pad (0, 0)'s high-x edge: interior
  nlohmann::ordered_json j;
  DumpBoard(j);
  ASSERT_EQ(j["pads"].size(), 28u);
  ASSERT_EQ(j["fences"].size(), 67u);
  ASSERT_EQ(j["booms"].size(), 6u);
  EXPECT_EQ(j["booms"][5], nlohmann::ordered_json::array({4, 2, 0}));
  // The trail is written as indices into the wall list, and the raised border walls are not in it.
  EXPECT_EQ(j["trail"], nlohmann::ordered_json::array({2}));
  EXPECT_EQ(j["pads"][27]["c"], 6);
  EXPECT_EQ(j["pads"][27]["r"], 3);
  const auto& bomb = j["pads"][24];  // (6, 0) is a bomb pad
  EXPECT_EQ(bomb["colorId"], 2);
  EXPECT_TRUE(bomb["selected"].get<bool>());
  EXPECT_FALSE(bomb["normal"].get<bool>());
  EXPECT_FALSE(bomb["touchable"].get<bool>());
  EXPECT_TRUE(j["pads"][1]["normal"].get<bool>());
  EXPECT_TRUE(j["pads"][1]["touchable"].get<bool>());
  // An exact comparison with the double -1.3; a float merely widened to double would not match it.
  EXPECT_EQ(j["fences"][2]["x"], -1.3);
  EXPECT_TRUE(j["fences"][2]["isSide"].get<bool>());
  EXPECT_TRUE(j["fences"][2]["used"].get<bool>());
  int raised = 0;
  for (auto& f : j["fences"]) raised += f["fence"].get<bool>();
  // The 22 border walls and the one selected above.
  EXPECT_EQ(raised, 23);
}

// A template that lacks the part the board needs ends the board's start,
// logged like any other fault of a step, and the game goes on.
struct MissingPart {
  const char* name;
  // Points to the member of the board that holds the template to replace, so one test body serves
  // both cases.
  platform::Template GameBoard::*slot;
  // The type name as the log spells it, namespace included.
  const char* says;
};

class GameBoardMissingPartTest : public BoardFixture, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(GameBoardMissingPartTest, EndsTheBoardsStartAndTheGameGoesOn) {
  BuildBoard(0, std::nullopt, [](GameBoard& b) {
    b.*GetParam().slot = [](platform::Scene& s) -> platform::Object& { return s.CreateObject("Bare"); };
  });
  scene->RunFrames(3);
  std::vector<std::string> faults;
  for (const auto& line : services.log.lines()) {
    // Matches at the start of the line only, so other log output is passed over.
    if (line.rfind("step aborted", 0) == 0) faults.push_back(line);
  }
  // Comparing whole lists also demands that the fault is logged exactly once over the three
  // frames.
  EXPECT_EQ(faults, std::vector<std::string>{std::string("step aborted: GameBoard Start: object \"Bare\" has no ") +
                                             GetParam().says});
}

INSTANTIATE_TEST_SUITE_P(Table, GameBoardMissingPartTest,
                         ::testing::Values(MissingPart{"Pad", &GameBoard::cell, "fenceline::MovePadController"},
                                           MissingPart{"Wall", &GameBoard::blocker, "fenceline::FenceController"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fenceline::testing
