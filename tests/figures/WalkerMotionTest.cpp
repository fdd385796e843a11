// The walker motion driver on a lane of real cells: pace, the burst after
// an arrow, the turn at the arrow's centre, falls, stops and arrivals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/WalkerTemplates.h"
#include "figures/People.h"
#include "figures/WalkerMotion.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "round/GameManager.h"
#include "rows/CellController.h"
#include "support/GameFixture.h"

namespace fenceline {
namespace {

using content::CellKind;
using content::CellSet;
using platform::Object;
using platform::Vec3;
using testing::HeadlessGame;

constexpr float kLaneZ = 20.0f;  // beside the default board

// Each test gets its own headless game, lays one or more lanes with Lane, puts walkers at their x
// = 0 end with Walker, and then steps time by hand. Cell i has its centre at x = i, so a walker's
// x reads directly as its place in the lane string.
struct WalkerMotionTest : ::testing::Test {
  HeadlessGame game;
  void SetUp() override { game.RunUntil(0.5); }

  // Cells along +x from x = 0, one per character as a walker level's map
  // spells them (' ' leaves the floor open to the fall areas).
  void Lane(const std::string& cells, float z = kLaneZ) {
    game.scene().Spawn([&](platform::Scene& s) -> Object& {
      Object& root = s.CreateObject("Lane");
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const Vec3 at{static_cast<float>(i), 0.0f, z};
        // Any character not named in the switch, such as '.', stays a plain cell.
        CellKind kind = CellKind::Plain;
        switch (cells[i]) {
          case '^':
            kind = CellKind::ArrowUp;
            break;
          case 'v':
            kind = CellKind::ArrowDown;
            break;
          case 'X':
            kind = CellKind::Spike;
            break;
          case 'B':
            kind = CellKind::Breakable;
            break;
          case 'E':
            kind = CellKind::End;
            break;
          case ' ':
            content::BuildFallArea(s, root, at);
            // Continues the for loop, not just the switch: no cell is built over the fall area, so
            // the gap has no floor.
            continue;
          default:
            break;
        }
        content::BuildCell(s, root, at, kind, CellSet::Fixed);
      }
      return root;
    });
  }
  People& Walker(float z = kLaneZ) {
    Object& holder = game.scene().CreateObject("Holder");
    People& p = content::BuildWalker(game.scene(), holder, {0.0f, content::kWalkerY, z}, 0, "Right");
    // Flushed before returning, so that a test can start the walker at once without running a
    // frame first.
    game.scene().FlushCreation();
    return p;
  }
  static Vec3 At(const People& p) { return p.object().position(); }
  GameManager& gm() { return game.Get<GameManager>("GameManager"); }
};

TEST_F(WalkerMotionTest, RunsAtItsSpeedAndFasterForTheBurstAfterAnArrow) {
  // Ten cells are enough: 3 + 1.5 + 0.6 units over the three stretches end near x = 5.1.
  Lane("..........");
  People& p = Walker();
  p.StartPlayer({p.object()});
  game.RunFor(1.0);
  EXPECT_NEAR(At(p).x, 3.0f, 0.06f) << "3 units a second";
  EXPECT_EQ(At(p).z, kLaneZ);
  EXPECT_EQ(At(p).y, content::kWalkerY);
  const float x0 = At(p).x;
  // Called by hand on a lane without arrows, so the burst is measured along a straight line with
  // no turn in it.
  p.HitArrow();
  game.RunFor(0.3);
  EXPECT_NEAR(At(p).x - x0, 5.0f * 0.3f, 0.06f) << "speedFast while the 0.3 s window lasts";
  const float x1 = At(p).x;
  game.RunFor(0.2);
  // Still at 5 units a second it would cover 1.0 here instead of 0.6, far outside the tolerance.
  EXPECT_NEAR(At(p).x - x1, 3.0f * 0.2f, 0.06f);
}

TEST_F(WalkerMotionTest, TurnsAtTheArrowsCentreAndKeepsToTheNewLane) {
  Lane("..^");
  People& p = Walker();
  auto& motion = *p.object().GetComponent<WalkerMotion>();
  p.StartPlayer({p.object()});
  float maxX = 0.0f;
  bool sawNewDirBeforeTurn = false;
  // Sampled after every frame, because a single step past the centre or off the new line would not
  // show in the final position.
  for (int frame = 0; frame < 60; ++frame) {
    game.RunFrames(1);
    const Vec3 at = At(p);
    maxX = std::max(maxX, at.x);
    // The direction has already changed while the walker is still on the old lane and short of the
    // arrow at x = 2.
    if (p.currentDir == Vec3(0, 0, 1) && at.z == kLaneZ && at.x < 2.0f) sawNewDirBeforeTurn = true;
    if (at.z > kLaneZ) {
      // Compared exactly: a frame's step that would carry the walker past x = 2 must not leave any
      // of the excess in x.
      EXPECT_EQ(at.x, 2.0f) << "on the centre line of the new lane, frame " << frame;
    }
  }
  EXPECT_TRUE(sawNewDirBeforeTurn) << "the arrow's volume is grazed before its centre";
  EXPECT_EQ(maxX, 2.0f) << "never past the centre";
  EXPECT_GT(At(p).z, kLaneZ + 1.0f);
  EXPECT_EQ(motion.heading(), Vec3(0, 0, 1));
}

TEST_F(WalkerMotionTest, AWalkerOffTheFloorIsFreedAndFallsTippingOver) {
  // Floor at x = 0 and 1, a fall area at x = 2; one second at 3 units a second is enough to reach
  // it.
  Lane(".. ");
  People& p = Walker();
  p.StartPlayer({p.object()});
  game.RunFor(1.0);
  EXPECT_TRUE(p.failedPerson);
  // No longer kinematic, the body is left to the physics, which the drop measured below depends
  // on.
  EXPECT_FALSE(p.rb->isKinematic);
  EXPECT_TRUE(game.HasLog("Hit Fall Area"));
  EXPECT_TRUE(game.HasLog("Walker stopped: FallArea"));
  EXPECT_TRUE(gm().hasFinished);
  const float y = At(p).y;
  game.RunFor(0.4);
  EXPECT_LT(At(p).y, y - 0.5f) << "under gravity";
  EXPECT_EQ(p.charAnimator->state(), "FallingCrowd");
}

TEST_F(WalkerMotionTest, SpikesStopAWalkerAndTheEndStandsItStill) {
  struct Case {
    const char* lane;
    const char* anim;
    bool failed;
  };
  const Case cases[] = {{"..X..", "FallingCrowd", true}, {"..E..", "IdleStance", false}};
  std::vector<People*> walkers;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Lanes at z = 20 and 23, so both walkers run during the same second without meeting.
    const float z = kLaneZ + 3.0f * static_cast<float>(i);
    Lane(cases[i].lane, z);
    walkers.push_back(&Walker(z));
    walkers.back()->StartPlayer({walkers.back()->object()});
  }
  game.RunFor(1.0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].lane);
    People& p = *walkers[i];
    const float x = At(p).x;
    EXPECT_GT(x, 1.5f) << "well inside the cell";
    // Unstopped, a second's walk would end near x = 3.
    EXPECT_LT(x, 1.8f);
    EXPECT_FALSE(p.moveStarted);
    EXPECT_EQ(p.failedPerson, cases[i].failed);
    EXPECT_TRUE(p.rb->isKinematic) << "it stays on the floor";
    // This advances both lanes, so the second walker's position is first read after 1.5 s and it
    // has to have stayed put until then.
    game.RunFor(0.5);
    EXPECT_EQ(At(p).x, x) << "and where it stopped";
    EXPECT_EQ(p.charAnimator->state(), cases[i].anim);
  }
  EXPECT_TRUE(game.HasLog("Walker stopped: CellTrigger"));
  EXPECT_TRUE(game.HasLog("Walker stopped: End"));
}

TEST_F(WalkerMotionTest, TheFirstWalkerBreaksTheIceAndTheNextFallsThrough) {
  Lane("..B...");
  People& first = Walker();
  first.StartPlayer({first.object()});
  // About x = 1.8 for the first walker, just before the centre of the breakable cell at x = 2; the
  // second then starts 0.6 s behind it.
  game.RunFor(0.6);
  People& second = Walker();
  second.StartPlayer({second.object()});
  game.RunFor(0.25);
  EXPECT_FALSE(first.failedPerson) << "the cell breaks under it and it goes on";
  EXPECT_TRUE(first.moveStarted);
  // 0.85 s of walking gives about 2.55, so it has crossed the cell while the second is only near
  // 0.75.
  EXPECT_GT(At(first).x, 2.5f);
  game.RunFor(0.6);
  EXPECT_TRUE(second.failedPerson);
  EXPECT_FALSE(second.rb->isKinematic);
  EXPECT_TRUE(gm().hasFinished);
  game.RunFor(0.5);
  EXPECT_LT(At(second).y, -0.5f) << "through the hole, not onto a floor";
  EXPECT_GT(At(second).x, 1.55f);
  // At walking pace the second would be near x = 4 after its 1.35 s.
  EXPECT_LT(At(second).x, 2.6f) << "it drops, tipping forwards, and does not glide on";
  // One walker's fall finishes the round but does not clear the other's moveStarted.
  EXPECT_TRUE(first.moveStarted) << "the first one is still walking";
}

}  // namespace
}  // namespace fenceline
