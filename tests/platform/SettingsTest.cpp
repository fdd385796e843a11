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
#include "support/CaseName.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a comparison with empty text would not
// notice that it is missing.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is in place before the
// next line opens the file.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folders. A
    // parameterised test has a slash in its name, which makes this a nested path.
    dir =
        fs::path(::testing::TempDir()) / ("fenceline-settings-" + std::to_string(::getpid()) + "-" +
                                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Process ids are reused, so a folder left by an earlier run may be in the way.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The warning callback holds `this`, so a store must not outlive the fixture. All stores opened
  // in one test add to the same list of warnings.
  FileSettings Open(const fs::path& p) {
    return FileSettings(p.string(), [this](const std::string& m) { warnings.push_back(m); });
  }
  fs::path dir;
  std::vector<std::string> warnings;
};

// Shared by the memory and file tests, so both kinds of store are held to the same rules. It needs
// an empty store and leaves exactly one key behind, realLevel with 2, which the callers rely on.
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
  // Opened after the first store has gone, so these values can only come from the file. realLevel
  // was left there by ExerciseStore.
  FileSettings again = Open(p);
  EXPECT_EQ(again.values(), (std::map<std::string, int>{{"currentLevel", 3}, {"realLevel", 2}}));
  EXPECT_TRUE(warnings.empty());
  EXPECT_FALSE(fs::exists(p.string() + ".tmp"));
  // A store the player keeps private stays private.
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  // A write that puts a new file in place of the old one could bring default permissions with it,
  // so the mode is checked after a change, not just after opening.
  Open(p).SetInt("stars", 1);
  EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write);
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
    // The hook runs when the new text is in the temporary file but has not yet replaced the store.
    // Throwing from it stands in for a crash at that point.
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

// For a refused file, `kept` and `warnings` are not looked at: the test then expects an exception,
// the text unchanged and no warning.
struct StoreFile {
  const char* name;
  std::string text;
  bool refused;                     // not a settings store: refused, untouched
  std::map<std::string, int> kept;  // otherwise the keys read
  std::size_t warnings;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of StoreFile.
// Failures then show the short name instead of raw bytes.
void PrintTo(const StoreFile& f, std::ostream* os) { *os << f.name; }

class SettingsStoreFileTest : public SettingsTest, public ::testing::WithParamInterface<StoreFile> {};

TEST_P(SettingsStoreFileTest, AStoreIsReadAndAnythingElseIsRefused) {
  const fs::path p = dir / "settings.json";
  const StoreFile& f = GetParam();
  WriteFile(p, f.text);
  if (f.refused) {
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked. An
    // exception of another type passes this handler and fails the test.
    try {
      Open(p);
      ADD_FAILURE() << "opened";
    } catch (const NotASettingsFile& e) {
      EXPECT_EQ(std::string(e.what()), p.string() + ": not a settings file");
    }
    EXPECT_EQ(ReadFile(p), f.text);
    EXPECT_TRUE(warnings.empty());
    return;
  }
  FileSettings s = Open(p);
  EXPECT_EQ(s.values(), f.kept);
  ASSERT_EQ(warnings.size(), f.warnings);
  for (const auto& w : warnings) EXPECT_NE(w.find(p.string()), std::string::npos) << w;
  EXPECT_EQ(ReadFile(p), f.text) << "left as it was until the first write";
  s.SetInt("vibe", 1);
  EXPECT_EQ(Open(p).GetInt("vibe"), 1);
}

// The oversized text is valid JSON, but at kMaxBytes + 2 bytes it is over the limit, so size alone
// refuses it. Empty and blank files count as stores without keys. A value that is no int costs
// just its own key and one warning: 99999999999 is above 2147483647, and -2147483649 is one below
// the smallest int.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsStoreFileTest,
    ::testing::Values(StoreFile{"garbage", "not json at all", true, {}, 0}, StoreFile{"array", "[1, 2]", true, {}, 0},
                      StoreFile{"torn", "{\"stars\": 4, \"sf", true, {}, 0}, StoreFile{"number", "42\n", true, {}, 0},
                      StoreFile{"oversized", "{}" + std::string(FileSettings::kMaxBytes, ' '), true, {}, 0},
                      StoreFile{"empty", "", false, {}, 0}, StoreFile{"blank", " \n\t\n", false, {}, 0},
                      StoreFile{"string value", "{\"stars\": 4, \"sfx\": \"on\"}", false, {{"stars", 4}}, 1},
                      StoreFile{"too big", "{\"stars\": 4, \"sfx\": 99999999999}", false, {{"stars", 4}}, 1},
                      StoreFile{"too small", "{\"stars\": -4, \"sfx\": -2147483649}", false, {{"stars", -4}}, 1}),
    [](const auto& info) { return fenceline::testing::CaseName(info.param.name); });

TEST_F(SettingsTest, ReadOnlyStoreIsReadButNeverWritten) {
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // A folder needs its execute bits for the files in it to be reached, so the store can still be
  // read there.
  const fs::perms readOnlyFolder = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
    const fs::path sub = dir / (folder ? "folder" : "file");
    const fs::path p = sub / "settings.json";
    fs::create_directories(sub);
    WriteFile(p, "{\"stars\": 3}");
    // In the folder case the file itself stays writable. The store must still count as read-only,
    // because a write needs to create and rename a temporary file beside it.
    fs::permissions(folder ? sub : p, folder ? readOnlyFolder : readOnly);
    warnings.clear();
    {
      FileSettings s = Open(p);
      EXPECT_EQ(s.GetInt("stars"), 3);
      EXPECT_FALSE(s.writable());
      s.DeleteAll();
      s.SetInt("sfx", 1);
      EXPECT_FALSE(s.lastWriteOk());
      EXPECT_EQ(s.GetInt("sfx"), 1) << "the change stays in memory";
    }
    // Two changes were made, yet one warning is expected, so the player is not told again on each
    // write.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("read-only"), std::string::npos) << warnings[0];
    EXPECT_EQ(ReadFile(p), "{\"stars\": 3}");
    EXPECT_FALSE(fs::exists(p.string() + ".tmp"));
    // Gives the folder its write permission back, without which TearDown could not delete what is
    // in it.
    fs::permissions(sub, fs::perms::owner_all);
  }
}

TEST_F(SettingsTest, ALinkIsFollowedToWhereTheStoreIs) {
  // A link to a store not there yet: the store is made at the far end.
  const fs::path link = dir / "settings.json";
  // The link is relative, so it is resolved from the folder the link is in, not from the working
  // directory.
  fs::create_symlink("dotfiles/fenceline.json", link);
  fs::create_directories(dir / "dotfiles");
  {
    FileSettings s = Open(link);
    s.SetInt("stars", 2);
    EXPECT_EQ(s.target(), (dir / "dotfiles/fenceline.json").string());
  }
  // Renaming a new file onto the link would have replaced the link itself, so the write has to go
  // to the target.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Open(link).GetInt("stars"), 2);
  EXPECT_TRUE(warnings.empty());
  // Links that lead round in a circle name no store.
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  EXPECT_THROW(Open(dir / "a"), NotASettingsFile);
}

TEST_F(SettingsTest, AFolderInTheWayOfTheWriteKeepsTheChangeInMemory) {
  const fs::path p = dir / "settings.json";
  WriteFile(p, "{\"stars\": 3}");
  // A folder under the temporary file's name makes the write fail at its first step, before the
  // store is touched.
  fs::create_directories(p.string() + ".tmp");
  FileSettings s = Open(p);
  s.SetInt("stars", 5);
  EXPECT_FALSE(s.lastWriteOk());
  EXPECT_EQ(s.GetInt("stars"), 5);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(ReadFile(p), "{\"stars\": 3}");
  EXPECT_TRUE(fs::is_directory(p.string() + ".tmp"));
}

TEST(DefaultSettingsPathTest, FollowsTheConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards `old` serves
  // only to tell whether the variable was set, so that an unset one is not put back as empty for
  // later tests in this process.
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
