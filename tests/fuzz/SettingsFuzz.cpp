// The settings reader on any file. Opening a store never changes the file
// it reads; a file that is no store is refused with "PATH: not a settings
// file" and left untouched; a store that was written reads back the same,
// with no warning.

#include <fmt/format.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Settings.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, on TMPDIR (scripts/fuzz.sh points it at
// memory: the store syncs every write).
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "fenceline-fuzz-settings-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, pattern);
    std::atexit([] { fs::remove_all(Folder()); });
    return fs::path(pattern);
  }();
  return folder;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Opened {
  std::unique_ptr<platform::FileSettings> store;  // null when the file was refused
  std::vector<std::string> warnings;
  std::string refusal;
};

// In place: the store keeps the warning callback, which writes into `o`.
void Open(const fs::path& path, Opened& o) {
  try {
    o.store = std::make_unique<platform::FileSettings>(path.string(),
                                                       [&o](const std::string& m) { o.warnings.push_back(m); });
  } catch (const platform::NotASettingsFile& refused) {
    o.refusal = refused.what();
  }
}

// The keys the game writes, and one the file may have brought.
constexpr const char* kKeys[] = {"sfx",          "vibe",      "bestScore",  "character", "stars",
                                 "currentLevel", "realLevel", "interLevel", "carLevel",  "starsCollected"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path path = Folder() / "settings.json";
  fs::remove(path);
  fs::remove(path.string() + ".tmp");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary) << bytes;

  Opened first;
  Open(path, first);
  FUZZ_CHECK(Slurp(path) == bytes, "opening the store changed its file");
  FUZZ_CHECK(!fs::exists(path.string() + ".tmp"), "opening the store left a temporary file");
  if (!first.store) {
    FUZZ_CHECK(first.refusal == path.string() + ": not a settings file", first.refusal);
    return 0;
  }
  FUZZ_CHECK(first.store->writable(), "a file the fuzzer wrote is read-only");

  // A change the game could make: one of its keys, or a key of the file,
  // set to a value taken from the input.
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  const auto& values = first.store->values();
  std::string key = kKeys[h % std::size(kKeys)];
  if (!values.empty() && (h & 0x100) != 0) key = std::next(values.begin(), (h >> 9) % values.size())->first;
  first.store->SetInt(key, static_cast<int>(h));
  FUZZ_CHECK(first.store->lastWriteOk(), "the write failed: " + path.string());

  Opened again;
  Open(path, again);
  FUZZ_CHECK(again.store != nullptr, "a written store is refused: " + again.refusal);
  FUZZ_CHECK(again.warnings.empty(), "a written store warns: " + again.warnings.front());
  FUZZ_CHECK(again.store->values() == first.store->values(),
             fmt::format("{} keys written, {} read back", first.store->values().size(), again.store->values().size()));
  return 0;
}
