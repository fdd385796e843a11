#pragma once
// The integer key/value settings store.
//
// The memory store lives as long as the process. The file store writes
// every change through to its file: the new contents go to a temporary file
// beside it, which is then renamed over the old one, so a crash mid-write
// leaves either the old file or the new one, never a torn mix.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  void DeleteAll();
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void SetInt(const std::string& key, int value);
  // The integer under the key, 0 when the key is absent.
  int GetInt(const std::string& key) const;
  const std::map<std::string, int>& values() const { return values_; }

 protected:
  virtual void Persist() {}
  // After every SetInt, with the key written (tests record the order).
  virtual void Written(const std::string& /*key*/) {}
  std::map<std::string, int> values_;
};

class MemorySettings final : public SettingsStore {};

class FileSettings final : public SettingsStore {
 public:
  // Opens the store at path, creating it if missing. A file that cannot be
  // read or parsed is reported through `warn` and the store starts empty; the
  // file is left as it was until the first write replaces it.
  explicit FileSettings(std::string path, std::function<void(const std::string&)> warn = {});
  const std::string& path() const { return path_; }
  // Test seam: runs between writing the temporary file and renaming it.
  // Throwing from it simulates a crash mid-write.
  std::function<void()> beforeRename;
  // True when the last write reached the file.
  bool lastWriteOk() const { return lastWriteOk_; }

 private:
  void Persist() override;
  std::string path_;
  std::function<void(const std::string&)> warn_;
  bool lastWriteOk_ = true;
};

// The default place of the settings file: $XDG_CONFIG_HOME/fenceline/settings.json,
// or ~/.config/fenceline/settings.json.
std::string DefaultSettingsPath();

}  // namespace platform
