#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "content/BoardTemplates.h"
#include "figures/People.h"
#include "input/DragDirCreate.h"
#include "round/GameManager.h"
#include "state/Manager.h"
#include "support/GameFixture.h"
#include "support/Swipe.h"

namespace fenceline::testing {
namespace {

class DragDirCreateTest : public ::testing::Test {
 protected:
  std::unique_ptr<HeadlessGame> game;
  void SetUp() override { NewGame(); }
  // A fresh launch, past the round-start fade.
  void NewGame() {
    game.reset();
    game = std::make_unique<HeadlessGame>();
    game->RunFor(0.5);
  }
  platform::Scene& scene() { return game->scene(); }
  Manager& m() { return *Manager::instance; }
  DragDirCreate& drag() { return game->Get<DragDirCreate>("DragDirCreate"); }
  FenceController& Wall(const WallPlace& w) {
    const platform::Vec3 c = w.centre();
    for (auto& f : *m().allFences) {
      if (glm::distance(f->object().position(), c) < 1e-3f) return *f;
    }
    ADD_FAILURE() << "no wall " << w.name();
    std::abort();
  }
  // The wall positions whose touch trigger is on.
  std::set<std::string> Touchable() {
    std::set<std::string> out;
    for (auto& f : *m().allFences) {
      if (!f->trigger->activeSelf()) continue;
      const platform::Vec3 p = f->object().position();
      out.insert(fmt::format("{:.2f},{:.2f}", p.x + 0.0f, p.z + 0.0f));
    }
    return out;
  }
  static std::set<std::string> Places(const std::vector<WallPlace>& walls) {
    std::set<std::string> out;
    for (auto& w : walls) out.insert(fmt::format("{:.2f},{:.2f}", w.centre().x + 0.0f, w.centre().z + 0.0f));
    return out;
  }
  // A tap on a wall position's centre, on the floor where it is drawn.
  void Tap(const WallPlace& w) {
    TouchDown(scene(), w.touch());
    TouchUp(scene(), w.touch());
  }
};

struct ForwardCase {
  std::string name;
  std::vector<WallPlace> drawn;
  std::vector<WallPlace> touchable;  // the forward continuations after the last
  std::string direction;             // handed to the last wall
};

TEST_F(DragDirCreateTest, ForwardContinuationsAfterEachKindOfStep) {
  const std::vector<ForwardCase> cases = {
      {"first top wall", {Top(3, 1)}, {Top(3, 0), Top(3, 2), Side(2, 1), Side(3, 1), Side(2, 2), Side(3, 2)}, ""},
      {"first side wall", {Side(3, 2)}, {Side(2, 2), Side(4, 2), Top(3, 1), Top(3, 2), Top(4, 1), Top(4, 2)}, ""},
      {"top wall toward +x", {Top(3, 1), Top(3, 2)}, {Top(3, 3), Side(2, 3), Side(3, 3)}, "Down"},
      {"top wall toward -x", {Top(3, 2), Top(3, 1)}, {Top(3, 0), Side(2, 1), Side(3, 1)}, "Up"},
      {"side wall toward +z", {Side(2, 2), Side(3, 2)}, {Side(4, 2), Top(4, 1), Top(4, 2)}, "Up"},
      {"side wall toward -z", {Side(3, 2), Side(2, 2)}, {Side(1, 2), Top(2, 1), Top(2, 2)}, "Down"},
      {"side wall after a top wall at its +x end", {Top(3, 1), Side(3, 2)}, {Side(4, 2), Top(4, 1), Top(4, 2)}, "Up"},
      {"top wall after a side wall, toward +x", {Side(3, 1), Top(4, 1)}, {Top(4, 2), Side(3, 2), Side(4, 2)}, "Down"},
  };
  for (const ForwardCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    NewGame();
    drag().direction = "";
    for (const WallPlace& w : fc.drawn) Tap(w);
    EXPECT_EQ(drag().fenceMoves, static_cast<int>(fc.drawn.size()));
    EXPECT_EQ(drag().lastFence.get(), &Wall(fc.drawn.back()));
    EXPECT_EQ(Touchable(), Places(fc.touchable));
    EXPECT_EQ(drag().direction, fc.direction);
  }
}

TEST_F(DragDirCreateTest, BorderTestIgnoresTheFirstTwoWallsAndFiresOnce) {
  Tap(Side(6, 3));  // meets the high-z border
  Tap(Top(6, 3));   // meets the right border
  EXPECT_EQ(game->CountLog("GoBoom ---- "), 0);
  EXPECT_TRUE(m().allowShot);
  Tap(Side(5, 4));  // the right border wall itself, third wall
  EXPECT_EQ(game->CountLog("GoBoom ---- "), 1);
  EXPECT_FALSE(m().allowShot);
  EXPECT_TRUE(game->Get<GameManager>("GameManager").GoodRoundCheck.IsRunning());

  // A third wall with two border walls at its ends still fires once.
  NewGame();
  Tap(Top(1, 2));
  Tap(Top(1, 1));
  Tap(Top(1, 0));
  EXPECT_EQ(game->CountLog("GoBoom ---- "), 1);
}

TEST_F(DragDirCreateTest, AfterTheBoomNothingIsHighlightedOrAccepted) {
  Tap(Top(3, 0));
  Tap(Top(3, 1));
  Tap(Top(3, 2));
  Tap(Top(3, 3));
  ASSERT_EQ(game->CountLog("GoBoom ---- "), 1);
  EXPECT_TRUE(m().lastFences->empty());
  for (auto& f : *m().allFences) {
    EXPECT_FALSE(f->highlighter->activeSelf());
    EXPECT_FALSE(f->newHigh->activeSelf());
  }
  // The rest of the boom's step still opens the forward continuations, but
  // input is closed: a touch on one changes nothing.
  ASSERT_TRUE(Wall(Side(3, 4)).trigger->activeSelf());
  const int moves = drag().fenceMoves;
  Tap(Side(3, 4));
  EXPECT_EQ(drag().fenceMoves, moves);
}

TEST_F(DragDirCreateTest, APressRaisesAtMostTheOneWallNearestToIt) {
  // Round a corner where four walls meet, on a fresh board and on a line
  // that ends there: never two walls in one press, and only ever the
  // wall nearest to the press.
  const platform::Vec3 corner{-1.3f, 0.0f, -0.75f};
  const WallPlace around[] = {Top(3, 0), Top(3, 1), Side(2, 1), Side(3, 1)};
  for (const bool onLine : {false, true}) {
    for (float dx = -0.5f; dx <= 0.51f; dx += 0.1f) {
      for (float dz = -0.5f; dz <= 0.51f; dz += 0.1f) {
        SCOPED_TRACE(::testing::Message() << (onLine ? "line ends there" : "fresh board") << ", press at " << dx << ","
                                          << dz << " from the corner");
        NewGame();
        if (onLine) Tap(Top(3, 0));  // the corner is an open end of the line
        const int before = drag().fenceMoves;
        const platform::Vec3 at = corner + platform::Vec3{dx, 0.0f, dz};
        TouchDown(scene(), at);
        ASSERT_LE(drag().fenceMoves - before, 1);
        if (drag().fenceMoves == before) continue;
        // Where two walls are equally near (the diagonals), either will do.
        float nearest = 1e9f;
        for (const WallPlace& w : around) nearest = std::min(nearest, glm::distance(w.touch(), at));
        const WallPlace* taken = nullptr;
        for (const WallPlace& w : around) {
          if (drag().lastFence.get() == &Wall(w)) taken = &w;
        }
        ASSERT_NE(taken, nullptr) << "a wall that does not meet at the corner";
        EXPECT_LT(glm::distance(taken->touch(), at), nearest + 1e-3f) << taken->name();
      }
    }
  }

  // Even where one touch ray crosses two touch triggers.
  NewGame();
  Tap(Top(3, 1));
  // The trigger of Side(3, 2) is lifted one unit up the touch ray through Top(3, 2).
  platform::Object& lifted = *Wall(Side(3, 2)).trigger;
  const platform::Vec3 touch = Top(3, 2).touch();
  const platform::Camera& cam = *scene().mainCamera();
  const platform::Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(touch));
  const platform::Vec3 above = ray.GetPoint((touch.y + 1.0f - ray.origin.y) / ray.direction.y);
  lifted.SetPosition(above + (Top(3, 2).centre() - touch));
  TouchDown(scene(), touch);
  EXPECT_EQ(drag().fenceMoves, 2);
  EXPECT_TRUE(Wall(Top(3, 2)).fenceUsed);
  EXPECT_FALSE(Wall(Side(3, 2)).fenceUsed);
}

// A finger that runs along the line past its end and comes back, on either
// side of the line and overshooting by up to a quarter pad, leaves the line
// as it was: nothing behind it, nothing beside it.
TEST_F(DragDirCreateTest, TurningBackAtTheEndOfTheLineRaisesNothing) {
  for (const float side : {-0.3f, 0.0f, 0.3f}) {
    for (const float overshoot : {0.0f, 0.15f, 0.3f}) {
      SCOPED_TRACE(::testing::Message() << side << " off the line, " << overshoot << " past its end");
      NewGame();
      Swipe(scene(), {Top(3, 0), Top(3, 1)});  // the line ends at the corner (0, -0.75)
      ASSERT_EQ(drag().fenceMoves, 2);
      const float z = -0.75f + side;
      std::vector<platform::Vec3> path;
      for (float x = -1.3f; x < overshoot; x += 0.1f) path.push_back({x, 0.0f, z});
      for (float x = overshoot; x > -2.4f; x -= 0.1f) path.push_back({x, 0.0f, z + 0.05f});
      TouchDown(scene(), path.front());
      for (const platform::Vec3& p : path) {
        scene().RunFrame();
        TouchDrag(scene(), p);
      }
      TouchUp(scene(), path.back());
      EXPECT_EQ(drag().fenceMoves, 2);
      EXPECT_EQ(drag().lastFence.get(), &Wall(Top(3, 1)));
    }
  }
}

// A fast swipe jumps a whole pad between two drag events; the path between
// them still draws the line, turns included.
TEST_F(DragDirCreateTest, AFastSwipeDrawsTheLineItJumpsAlong) {
  const platform::Vec3 off{0.0f, 0.0f, 0.25f};
  const std::vector<platform::Vec3> path = {{-2.3f, 0.0f, -0.75f}, {-1.0f, 0.0f, -0.75f}, {0.3f, 0.0f, -0.75f},
                                            {0.0f, 0.0f, 0.55f},   {0.0f, 0.0f, 1.85f},   {1.3f, 0.0f, 1.85f}};
  TouchDown(scene(), path.front() + off);
  for (std::size_t k = 1; k < path.size(); ++k) {
    scene().RunFrame();
    TouchDrag(scene(), path[k] + off);
  }
  TouchUp(scene(), path.back() + off);
  std::vector<FenceController*> raised;
  for (auto& f : *m().allFences) {
    if (f->fenceUsed && !f->isBorder) raised.push_back(f.get());
  }
  std::vector<FenceController*> expected;
  for (const WallPlace& w : {Top(3, 0), Top(3, 1), Side(3, 2), Side(4, 2), Top(5, 2)}) expected.push_back(&Wall(w));
  std::sort(raised.begin(), raised.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(raised, expected);
}

TEST_F(DragDirCreateTest, DispatchByModeAndTag) {
  struct Case {
    int gameType;
    int shotType;
    bool onPad;  // touch a pad, else a wall position
    bool wallRaised;
    bool padSelected;
    std::string logLine;
  };
  const std::vector<Case> cases = {
      {1, 1, false, true, false, ""},
      {1, 1, true, false, false, ""},
      {0, 1, false, true, false, "FenceHit Hitsname"},
      {0, 1, true, false, false, ""},
      {0, 0, true, false, true, "MovePad Hitsname"},
      {0, 0, false, false, false, ""},
      {1, 0, true, false, false, ""},
      {1, 0, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "gameType " << c.gameType << " shotType " << c.shotType
                                      << (c.onPad ? " pad" : " wall"));
    NewGame();
    m().gameType = c.gameType;
    m().shotType = c.shotType;
    FenceController& wall = Wall(Top(3, 1));
    MovePadController& pad = *(*m().cellHolder)[3][1];
    const platform::Vec3 at = c.onPad ? pad.object().position() : Top(3, 1).touch();
    TouchDown(scene(), at);
    EXPECT_EQ(wall.fenceUsed, c.wallRaised);
    EXPECT_EQ(pad.padSelected->activeSelf(), c.padSelected);
    EXPECT_EQ(drag().hasPad, c.padSelected);
    EXPECT_EQ(drag().fenceMoves, c.gameType == 1 && c.shotType == 1 && !c.onPad ? 1 : 0);
    if (!c.logLine.empty()) {
      EXPECT_TRUE(game->HasLog(c.logLine));
    }
  }
}

TEST_F(DragDirCreateTest, PathDrawingCountsMoves) {
  m().shotType = 0;  // the turn mode's path drawing (gameType stays 1)
  GameManager& gm = game->Get<GameManager>("GameManager");
  auto pad = [&](int c, int r) -> MovePadController& { return *(*m().cellHolder)[c][r]; };
  // No figure on the pad: the first touch is not taken.
  TouchDown(scene(), pad(2, 1).object().position());
  EXPECT_FALSE(game->HasLog("First hit"));
  EXPECT_EQ(drag().pathCount, 0);
  TouchUp(scene(), pad(2, 1).object().position());

  platform::Object& figure = scene().Spawn(content::FigureTemplate, pad(2, 1).object().position(),
                                           platform::Quat{1, 0, 0, 0}, &pad(2, 1).object());
  pad(2, 1).currentPerson = figure.GetComponent<People>();
  // The opponent's figure is not the player's to move.
  figure.GetComponent<People>()->Setup(1);
  TouchDown(scene(), pad(2, 1).object().position());
  EXPECT_FALSE(game->HasLog("First hit"));
  TouchUp(scene(), pad(2, 1).object().position());

  figure.GetComponent<People>()->Setup(0);
  ASSERT_EQ(gm.playerMoves, 4);
  TouchDown(scene(), pad(2, 1).object().position());
  EXPECT_TRUE(game->HasLog("First hit"));
  EXPECT_EQ(gm.playerMoves, 4) << "the start pad costs nothing";
  const std::vector<std::pair<int, int>> path = {{3, 1}, {4, 1}, {4, 2}, {5, 3}};  // adjacency is not checked
  for (std::size_t i = 0; i < path.size(); ++i) {
    TouchDrag(scene(), pad(path[i].first, path[i].second).object().position());
    if (i + 1 < path.size()) {
      EXPECT_EQ(gm.playerMoves, 3 - static_cast<int>(i));
    }
  }
  EXPECT_FALSE(m().allowShot) << "the moves ran out and the walk began";
  EXPECT_EQ(gm.playerMoves, 3);
  ASSERT_EQ(m().pathPads->size(), 4u);
  EXPECT_EQ((*m().pathPads)[3].get(), &pad(5, 3));
  ASSERT_EQ(m().usedCells->size(), 5u);
  EXPECT_TRUE(figure.GetComponent<People>()->pathFinderStarted);
  EXPECT_FALSE(pad(5, 3).boxCollider->enabled()) << "a taken pad cannot be taken again";
}

}  // namespace
}  // namespace fenceline::testing
