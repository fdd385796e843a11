// The settings store: memory and file-backed, with a write that a crash
// cannot tear.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/Settings.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir =
        fs::path(::testing::TempDir()) / ("fenceline-settings-" + std::to_string(::getpid()) + "-" +
                                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  FileSettings Open(const fs::path& p) {
    return FileSettings(p.string(), [this](const std::string& m) { warnings.push_back(m); });
  }
  fs::path dir;
  std::vector<std::string> warnings;
};

void ExerciseStore(SettingsStore& s) {
  EXPECT_FALSE(s.HasKey("stars"));
  EXPECT_EQ(s.GetInt("stars"), 0) << "an absent key reads 0";
  s.SetInt("stars", 7);
  s.SetInt("sfx", 0);
  s.SetInt("stars", -3);
  EXPECT_TRUE(s.HasKey("sfx")) << "a key written with 0 is present";
  EXPECT_EQ(s.GetInt("stars"), -3);
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("stars"));
  EXPECT_FALSE(s.HasKey("sfx"));
  EXPECT_EQ(s.GetInt("stars"), 0);
  s.SetInt("realLevel", 2);
}

TEST_F(SettingsTest, MemoryStoreKeepsIntegersUnderKeys) {
  MemorySettings s;
  ExerciseStore(s);
  EXPECT_EQ(s.values().size(), 1u);
}

TEST_F(SettingsTest, FileStoreWritesEveryChangeThrough) {
  const fs::path p = dir / "sub" / "settings.json";
  {
    FileSettings s = Open(p);
    EXPECT_TRUE(fs::exists(p)) << "created, with its folder, when missing";
    ExerciseStore(s);
    s.SetInt("currentLevel", 3);
    EXPECT_TRUE(s.lastWriteOk());
  }
  FileSettings again = Open(p);
  EXPECT_EQ(again.values(), (std::map<std::string, int>{{"currentLevel", 3}, {"realLevel", 2}}));
  EXPECT_TRUE(warnings.empty());
  EXPECT_FALSE(fs::exists(p.string() + ".tmp"));
}

TEST_F(SettingsTest, ACrashMidWriteLeavesTheOldFileWhole) {
  const fs::path p = dir / "settings.json";
  {
    FileSettings s = Open(p);
    s.SetInt("interLevel", 1);
  }
  const std::string before = ReadFile(p);
  {
    FileSettings s = Open(p);
    s.beforeRename = [] { throw std::runtime_error("power cut"); };
    EXPECT_THROW(s.SetInt("interLevel", 2), std::runtime_error);
  }
  EXPECT_EQ(ReadFile(p), before);
  FileSettings after = Open(p);
  EXPECT_EQ(after.GetInt("interLevel"), 1);
  // The next write goes through over the half-written temporary file.
  after.SetInt("interLevel", 4);
  EXPECT_EQ(Open(p).GetInt("interLevel"), 4);
  EXPECT_TRUE(warnings.empty());
}

struct BadFile {
  const char* name;
  const char* text;
  std::map<std::string, int> kept;
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class SettingsBadFileTest : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsBadFileTest, AnUnusableFileWarnsAndStartsEmpty) {
  const fs::path p = dir / "settings.json";
  WriteFile(p, GetParam().text);
  FileSettings s = Open(p);
  EXPECT_EQ(s.values(), GetParam().kept);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(p.string()), std::string::npos) << warnings[0];
  EXPECT_EQ(ReadFile(p), GetParam().text) << "left as it was until the first write";
  s.SetInt("vibe", 1);
  EXPECT_EQ(Open(p).GetInt("vibe"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsBadFileTest,
                         ::testing::Values(BadFile{"garbage", "not json at all", {}}, BadFile{"array", "[1, 2]", {}},
                                           BadFile{"torn", "{\"stars\": 4, \"sf", {}},
                                           BadFile{"string value", "{\"stars\": 4, \"sfx\": \"on\"}", {{"stars", 4}}},
                                           BadFile{"too big", "{\"stars\": 4, \"sfx\": 99999999999}", {{"stars", 4}}},
                                           BadFile{
                                               "too small", "{\"stars\": -4, \"sfx\": -2147483649}", {{"stars", -4}}}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST_F(SettingsTest, AFolderInTheWayWarnsAndKeepsTheChangeInMemory) {
  const fs::path p = dir / "settings.json";
  fs::create_directories(p);
  FileSettings s = Open(p);
  EXPECT_FALSE(warnings.empty());
  s.SetInt("stars", 5);
  EXPECT_FALSE(s.lastWriteOk());
  EXPECT_EQ(s.GetInt("stars"), 5);
}

TEST(DefaultSettingsPathTest, FollowsTheConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(DefaultSettingsPath(), "/tmp/cfg/fenceline/settings.json");
  if (old) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
}  // namespace platform
