/*
 * Runs the two long-lived state holders, Manager and Globals, in a scene without a window and
 * checks their start, their single live copy and their tables. Each test builds its own game or
 * scene, runs the frames in which start-up and removal take effect, then reads the holder through
 * its static instance. The Manager tests also read the settings store and the log, where a wipe of
 * saved progress shows.
 */
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Settings.h"
#include "state/Globals.h"
#include "state/Manager.h"
#include "support/GameFixture.h"

namespace fenceline {
namespace {

using testing::HeadlessGame;

TEST(Manager, FreshLaunchLeavesExactlyTheTenDefaults) {
  // A store left by an earlier process: progress on board 2 and a key an
  // older version wrote. Every launch starts from board 0 regardless.
  HeadlessGame game({.beforeLaunch = [](platform::SettingsStore& s) {
    s.SetInt("currentLevel", 2);
    s.SetInt("legacyKey", 7);
    s.SetInt("sfx", 0);
  }});
  game.RunFrames(1);
  const auto& values = game.store().values();
  // The count catches extra keys, which the loop over kSavedKeys would pass over.
  ASSERT_EQ(values.size(), 10u);
  for (const auto& k : Manager::kSavedKeys) {
    const std::string key(k.key);
    ASSERT_TRUE(values.count(key)) << key;
    EXPECT_EQ(values.at(key), k.defaultValue) << key;
  }
  EXPECT_FALSE(game.store().HasKey("legacyKey"));
  const Manager& m = *Manager::instance;
  EXPECT_EQ(m.level, 0);
  EXPECT_EQ(m.interLevel, 0);
  EXPECT_EQ(m.realLevel, 0);
  EXPECT_EQ(m.starsCollected, 0);
  EXPECT_TRUE(game.HasLog("Manager.instance.level 0"));
  EXPECT_TRUE(game.HasLog("Manager.instance.realLevel 0"));
  EXPECT_EQ(game.services().analytics.initializeCalls(), 1);
}

TEST(Manager, SecondCopyRemovesItselfAndLeavesTheFirstAlone) {
  HeadlessGame game;
  game.RunFor(0.5);
  Manager& first = *Manager::instance;
  first.level = 2;
  const int games = first.gamesInSession;
  const auto lists = first.allCells;
  // A repeated wipe of the store would lose this 2, so it shows whether the second copy ran the
  // launch reset again.
  game.store().SetInt("currentLevel", 2);

  platform::Object* second = nullptr;
  game.scene().Build([&](platform::Scene& s) {
    second = &s.CreateObject("Manager (2)");
    second->AddComponent<Manager>();
  });
  // The Ref turns false once its object is gone; the raw pointer must not be read after the frame
  // that removes it.
  platform::Ref<platform::Object> secondRef(second);
  game.RunFrames(1);

  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Manager::instance.get(), &first);
  EXPECT_EQ(first.level, 2);
  EXPECT_EQ(first.gamesInSession, games);
  EXPECT_EQ(first.allCells, lists);
  EXPECT_EQ(game.store().GetInt("currentLevel"), 2);
  EXPECT_EQ(game.CountLog("Manager DeleteAll"), 1);
}

TEST(Manager, SurvivesReplacingTheScene) {
  HeadlessGame game;
  game.RunFrames(2);
  Manager* m = Manager::instance.get();
  Globals* g = Globals::instance.get();
  // The new contents are empty, so both instances can only match if the old objects were carried
  // over.
  game.scene().ReplaceContents([](platform::Scene&) {});
  game.RunFrames(1);
  EXPECT_EQ(Manager::instance.get(), m);
  EXPECT_EQ(Globals::instance.get(), g);
}

TEST(Globals, NamesComeOutOnceEachWithTheLastEntryLast) {
  for (std::uint64_t seed : {1u, 7u, 99u, 12345u}) {
    HeadlessGame game({.seed = seed});
    Globals& g = *Globals::instance;
    g.ResetNames();
    std::map<std::string, int> seen;
    std::string last;
    // Twelve draws give eleven different names because Jay comes twice: ten names once each plus
    // two Jays. The order may change with the seed, but Ash has to close the list.
    for (int i = 0; i < 12; ++i) {
      last = g.GetName();
      ++seen[last];
    }
    EXPECT_EQ(last, "Ash") << "seed " << seed;
    EXPECT_EQ(seen["Jay"], 2);
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(g.namesLeft(), 0u);
  }
}

TEST(Globals, TablesAndMaterialSets) {
  platform::Services services;
  platform::Scene scene(services);
  Globals* g = nullptr;
  scene.Build([&](platform::Scene& s) {
    g = &s.CreateObject("Globals").AddComponent<Globals>();
    for (auto* set : {&g->set0, &g->set1, &g->set2, &g->set3, &g->set4}) set->push_back(platform::Material{});
  });
  // No frame has run yet, so the instance and its tables have to be ready when Build returns.
  ASSERT_EQ(Globals::instance.get(), g);
  EXPECT_EQ(g->matSets.size(), 4u);
  EXPECT_EQ(g->gemColorLevels, g->colorLevelsAllDiff);
  // Writing 3 here while the source table keeps its 0 proves that gemColorLevels is a copy, not a
  // second handle on the same table.
  g->gemColorLevels[0] = 3;
  EXPECT_EQ(g->colorLevelsAllDiff[0], 0);
  EXPECT_FLOAT_EQ(g->collectFactors[2], 0.5f);
  EXPECT_FLOAT_EQ(g->collectFactors[3], 0.6f);
  EXPECT_FLOAT_EQ(g->collectFactors[11], 0.7f);
  EXPECT_FLOAT_EQ(g->collectFactors[20], 0.8f);
  // Indexes 27 and 28 sit on either side of a step in the table, so a shift by one entry fails
  // here.
  EXPECT_EQ(g->colorLevels[27], 3);
  EXPECT_EQ(g->colorLevels[28], 1);
  EXPECT_EQ(g->colorLevels[47], 3);
  EXPECT_EQ(g->gemTypeLevels[15], 3);
  EXPECT_EQ(g->gemTypeLevels[16], 0);

  // A later copy goes away and the live one keeps its tables.
  platform::Object* second = nullptr;
  scene.Build([&](platform::Scene& s) {
    second = &s.CreateObject("Globals (2)");
    second->AddComponent<Globals>();
  });
  platform::Ref<platform::Object> secondRef(second);
  scene.RunFrames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Globals::instance.get(), g);
  // Tables filled afresh would have put 0 back in place of the 3 written above.
  EXPECT_EQ(g->gemColorLevels[0], 3);
}

}  // namespace
}  // namespace fenceline
