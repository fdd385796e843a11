/*
 * Checks how a crowd figure reacts to what it touches, and how it is started, stopped and reset.
 * The fixture runs a headless game, holds one figure of colour 0 above the floor and counts the
 * fail sound through a log sink. Tests hand tagged objects straight to the collision and trigger
 * handlers instead of waiting for physics, then read the figure's flags, the round's finished flag
 * and the sounds. An outcome changes how later contacts are treated, so the tables of contacts
 * call Fresh before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/MovePadController.h"
#include "content/BoardTemplates.h"
#include "content/WalkerTemplates.h"
#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "round/GameManager.h"
#include "rows/CellController.h"
#include "state/Manager.h"
#include "support/GameFixture.h"

namespace fenceline::testing {
namespace {

class PeopleTest : public ::testing::Test {
 protected:
  std::unique_ptr<HeadlessGame> game;
  // Belongs to the scene of the current game. After Fresh, this and any other pointer or reference
  // into the old scene must be taken again.
  People* person = nullptr;
  void SetUp() override { Fresh(); }
  // A fresh round and one figure of colour 0, held above the floor.
  void Fresh() {
    // Ends the old game before the next is built. The assignment alone would build the new one
    // while the old still lived, and both would share the static Manager::instance.
    game.reset();
    game = std::make_unique<HeadlessGame>();
    game->RunFor(0.5);
    platform::Object& o = game->scene().Spawn(content::FigureTemplate, {0.0f, 3.0f, 10.0f}, platform::Quat{1, 0, 0, 0});
    person = o.GetComponent<People>();
    person->Setup(0);
    // Reset together with the new sink, after the round has started, so only fail sounds caused by
    // the test are counted.
    fails = 0;
    game->services().log.AddSink([this](std::string_view channel, std::string_view text) {
      if (channel == "AUDIO" && text == "Play Fail") ++fails;
    });
  }
  int fails = 0;
  GameManager& gm() { return game->Get<GameManager>("GameManager"); }
  // Makes an object with nothing set but its tag, so the tag alone decides which rule applies.
  platform::Object& Other(const std::string& tag) {
    platform::Object& o = game->scene().CreateObject("Other");
    o.tag = tag;
    return o;
  }
};

// A walk along the selected path, run as a step of the game.
platform::Routine ExecutePathStep(People* person, MovePadController* next) {
  // The co_return below makes this function a coroutine, so an exception from ExecutePath is
  // caught by the routine and logged as an aborted step instead of escaping into the test.
  person->ExecutePath(*next);
  co_return;
}

TEST_F(PeopleTest, AWalkWithoutAPathEndsItsStep) {
  Manager& m = *Manager::instance;
  MovePadController* next = (*m.cellHolder)[1][0].get();
  ASSERT_NE(next, nullptr);
  // Two ways of having no path: a list that was never made and one that is empty. Each must abort
  // with its own message; the second text is part of what the standard library reports when at()
  // is out of range.
  const std::pair<const char*, SharedList<MovePadController>> cases[] = {
      {"Manager.pathPads was never created", nullptr}, {"range_check", NewList<MovePadController>()}};
  for (const auto& [says, list] : cases) {
    SCOPED_TRACE(says);
    m.pathPads = list;
    const std::size_t before = game->log().size();
    person->StartRoutine(ExecutePathStep(person, next));
    game->RunFrames(1);
    // Exactly one new line: the step is aborted once and not tried again within the frame.
    ASSERT_EQ(game->log().size(), before + 1);
    const std::string& line = game->log().back();
    EXPECT_EQ(line.rfind("step aborted: Person routine: ", 0), 0u) << line;
    EXPECT_NE(line.find(says), std::string::npos) << line;
    EXPECT_FALSE(person->pathFinderStarted);
  }
}

TEST_F(PeopleTest, ContactRuleByTag) {
  // The figure has colour 0, so Person0 is its own kind and harmless, while Person2 and Person3
  // end the round. Fence and FenceHit differ too: only the second loses.
  const std::vector<std::pair<std::string, bool>> cases = {{"Person0", false}, {"Fence", false},  {"Untagged", false},
                                                           {"Person2", true},  {"Person3", true}, {"FenceHit", true},
                                                           {"Spikes", true}};
  for (const auto& [tag, loses] : cases) {
    SCOPED_TRACE(tag);
    Fresh();
    person->OnCollisionEnter(Other(tag));
    EXPECT_EQ(gm().hasFinished, loses);
    EXPECT_EQ(fails, loses ? 1 : 0);
  }
  // After the round has finished, a contact changes nothing.
  Fresh();
  gm().FinishLevel(false);
  person->OnCollisionEnter(Other("Person2"));
  // The zero covers both calls: neither finishing the round by hand nor the contact after it plays
  // the fail sound.
  EXPECT_EQ(fails, 0);
}

TEST_F(PeopleTest, TriggerRules) {
  struct Case {
    std::string tag;
    bool failed;
    bool hasHit;
    bool finished;
    platform::Vec3 dir;  // zero: unchanged
    float yaw;           // stickman's turn, -1: unchanged
  };
  // The first three tags are outcomes, and End is the one that finishes the round without failing
  // the figure. The four arrows set only a direction and a turn, and an unknown tag does nothing.
  // The left arrow is written as 270, not -90, which leaves negative values free to mean
  // unchanged.
  const std::vector<Case> cases = {
      {"FallArea", true, true, true, {0, 0, 0}, -1},
      {"CellTrigger", true, true, true, {0, 0, 0}, -1},
      {"End", false, true, true, {0, 0, 0}, -1},
      {"CellTriggerR", false, false, false, {1, 0, 0}, 90},
      {"CellTriggerL", false, false, false, {-1, 0, 0}, 270},
      {"CellTriggerU", false, false, false, {0, 0, 1}, 0},
      {"CellTriggerD", false, false, false, {0, 0, -1}, 180},
      {"Nothing", false, false, false, {0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Fresh();
    // Both values are set so that a change can be seen: an outcome must clear moveStarted, and 45
    // degrees is a turn that no arrow gives.
    person->moveStarted = true;
    person->stickman->SetLocalEulerAngles({0, 45, 0});
    person->OnTriggerEnter(Other(c.tag));
    EXPECT_EQ(person->failedPerson, c.failed);
    EXPECT_EQ(person->hasHit, c.hasHit);
    EXPECT_EQ(gm().hasFinished, c.finished);
    EXPECT_EQ(person->currentDir, c.dir);
    if (c.yaw >= 0) {
      EXPECT_NEAR(person->stickman->localEulerAngles().y, c.yaw, 1e-3f);
      EXPECT_TRUE(person->shortSpeed);
      EXPECT_EQ(person->arrowPs->plays(), 1);
    } else {
      EXPECT_NEAR(person->stickman->localEulerAngles().y, 45.0f, 1e-3f);
    }
    if (c.hasHit) {
      EXPECT_FALSE(person->moveStarted);
    }
    EXPECT_EQ(game->HasLog("Hit Fall Area"), c.tag == "FallArea");
  }

  // An outcome taken blocks the others until reset; arrows still turn.
  Fresh();
  // On a fresh figure FallArea would set failedPerson, so the flag staying false shows that End,
  // taken first, blocked it.
  person->OnTriggerEnter(Other("End"));
  person->OnTriggerEnter(Other("FallArea"));
  EXPECT_FALSE(person->failedPerson);
  person->OnTriggerEnter(Other("CellTriggerU"));
  EXPECT_EQ(person->currentDir, platform::Vec3(0, 0, 1));
  game->RunFor(0.35);
  EXPECT_FALSE(person->shortSpeed) << "the burst lasts 0.3 s";
}

// Only the group's first figure is heard on an arrow, and not in a tutorial
// round; every figure still turns and sparks.
TEST_F(PeopleTest, ArrowSoundByFirstPersonAndTutorialRound) {
  struct Case {
    bool firstPerson;
    bool tuteRound;
    int sounds;
  };
  // Sound needs both conditions: a first figure in an ordinary round. The spark and the turn are
  // checked in the silent cases as well.
  for (const Case& c : {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
    SCOPED_TRACE(::testing::Message() << "firstPerson " << c.firstPerson << ", tuteRound " << c.tuteRound);
    Fresh();
    int arrows = 0;
    game->services().log.AddSink([&arrows](std::string_view channel, std::string_view text) {
      if (channel == "AUDIO" && text == "Play Arrow") ++arrows;
    });
    person->firstPerson = c.firstPerson;
    // Set after Fresh, because the flag belongs to the manager of the game that Fresh has just
    // built.
    Manager::instance->tuteRound = c.tuteRound;
    person->OnTriggerEnter(Other("CellTriggerL"));
    EXPECT_EQ(arrows, c.sounds);
    EXPECT_EQ(person->arrowPs->plays(), 1);
    EXPECT_EQ(person->currentDir, platform::Vec3(-1, 0, 0));
  }
}

TEST_F(PeopleTest, BreakableCellFirstAndSecondEntry) {
  platform::Object& holder = game->scene().CreateObject("Holder");
  // Built ten units away from the figure in z, so the entries are the ones made by calling the
  // handler.
  platform::Object& cell =
      content::BuildCell(game->scene(), holder, {0, 0, 20}, content::CellKind::Breakable, content::CellSet::Fixed);
  game->scene().FlushCreation();
  auto& breakable = *cell.GetComponent<CellController>();
  // The figure enters this child, not the cell itself, yet the count is kept by the cell's
  // controller, so the handler has to get from one to the other.
  platform::Object& marker = cell.GetChild(1);
  ASSERT_EQ(marker.tag, "CellFall");
  int breaks = 0;
  game->services().log.AddSink([&breaks](std::string_view channel, std::string_view text) {
    if (channel == "AUDIO" && text == "PlayOneShot CellBreak") ++breaks;
  });

  // First entry: the cell breaks under the figure, which goes on.
  person->moveStarted = true;
  person->OnTriggerEnter(marker);
  EXPECT_EQ(breakable.fallSeq, 1);
  EXPECT_EQ(breaks, 1);
  EXPECT_TRUE(person->moveStarted);
  EXPECT_FALSE(person->failedPerson);
  EXPECT_FALSE(gm().hasFinished);

  // The next entry, by any figure, drops that one and loses the round.
  People& next = content::BuildWalker(game->scene(), holder, {1.0f, content::kWalkerY, 20.0f}, 0, "Right");
  game->scene().FlushCreation();
  // Checked before the entry, so that finding the body freed afterwards proves a change.
  ASSERT_TRUE(next.rb->isKinematic);
  next.moveStarted = true;
  next.OnTriggerEnter(marker);
  EXPECT_TRUE(next.failedPerson);
  EXPECT_FALSE(next.moveStarted);
  EXPECT_FALSE(next.rb->isKinematic) << "freed: it falls";
  EXPECT_FALSE(next.hasHit) << "this row sets no outcome flag";
  EXPECT_EQ(breakable.fallSeq, 1) << "FallSecond changes nothing";
  EXPECT_EQ(breaks, 1);
  // The single fail sound comes from the second entry, as the first left the round running.
  EXPECT_EQ(fails, 1);

  // A figure that has taken an outcome ignores the cell, but still turns.
  Fresh();
  // Fresh has destroyed the earlier scene with its cell and marker, so an unbroken cell is built
  // in the new one.
  platform::Object& again = content::BuildCell(game->scene(), game->scene().CreateObject("Holder"), {0, 0, 20},
                                               content::CellKind::Breakable, content::CellSet::Fixed);
  game->scene().FlushCreation();
  person->OnTriggerEnter(Other("End"));
  person->OnTriggerEnter(again.GetChild(1));
  EXPECT_EQ(again.GetComponent<CellController>()->fallSeq, 0);
  person->OnTriggerEnter(Other("CellTriggerL"));
  EXPECT_EQ(person->currentDir, platform::Vec3(-1, 0, 0));
}

TEST_F(PeopleTest, StopAndResetAFailedFigure) {
  platform::Object& o = person->object();
  // A copy, not a reference, since the position changes while the figure falls and the reset is
  // compared with this value.
  const platform::Vec3 start = o.localPosition;
  person->OnTriggerEnter(Other("CellTrigger"));
  EXPECT_EQ(person->charAnimator->state(), "FallingCrowd");
  person->StopPlayers();
  EXPECT_EQ(person->charAnimator->state(), "FallingCrowd") << "a failed figure keeps falling";
  game->RunFor(0.3);  // the free body falls
  EXPECT_LT(o.localPosition.y, start.y);
  person->ResetPlayers();
  EXPECT_EQ(o.localPosition, start);
  EXPECT_TRUE(person->rb->isKinematic);
  EXPECT_EQ(person->charAnimator->state(), "IdleStance");
  EXPECT_FALSE(person->hasHit);
  EXPECT_TRUE(person->failedPerson) << "a reset does not clear the failure";
  // Running is set by hand to tell the two outcomes apart: a figure that counted as sound would be
  // switched to IdleStance, but failedPerson survived the reset, so StopPlayers leaves the
  // animation alone.
  person->charAnimator->Play("Running");
  person->StopPlayers();
  EXPECT_EQ(person->charAnimator->state(), "Running");

  // A figure that has not failed stands idle when stopped.
  Fresh();
  person->StartPlayer({person->object()});
  EXPECT_EQ(person->charAnimator->state(), "Running");
  EXPECT_EQ(person->currentDir, platform::Vec3(1, 0, 0));
  // No time passes between this call and the checks, so the short burst is ended by StopPlayers
  // and not by its 0.3 s running out.
  person->HitArrow();
  person->StopPlayers();
  EXPECT_FALSE(person->shortSpeed);
  EXPECT_FALSE(person->moveStarted);
  EXPECT_EQ(person->charAnimator->state(), "IdleStance");
  // A start direction that is not recognised leaves currentDir as it was. The value set here
  // differs from the earlier (1, 0, 0), so falling back to that would be noticed.
  person->startDir = "Sideways";
  person->currentDir = {0, 0, -1};
  person->StartPlayer({person->object()});
  EXPECT_EQ(person->currentDir, platform::Vec3(0, 0, -1));
}

}  // namespace
}  // namespace fenceline::testing
