#pragma once
// The integer key/value settings store.
//
// The memory store lives as long as the process. The file store writes
// every change through to its file: the new contents go to a temporary file
// beside it, which is then renamed over the old one, so a crash mid-write
// leaves either the old file or the new one, never a torn mix.
//
// The file store only ever replaces a settings store. A path given by
// mistake (a text file, a folder, a device, a pipe) is refused and left
// alone; a link is followed, and its target is the store.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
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

// A path that holds something other than a settings store. Its message is
// "PATH: not a settings file".
class NotASettingsFile : public std::runtime_error {
 public:
  explicit NotASettingsFile(const std::string& path);
};

class FileSettings final : public SettingsStore {
 public:
  // A store is a JSON object of integers, well under this size.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // Opens the store at path, creating it if missing. An empty file is an
  // empty store; a key whose value is not a 32-bit integer is reported
  // through `warn` and dropped. Throws NotASettingsFile, touching nothing,
  // when the path is a directory, a device, a FIFO or a socket, a file
  // bigger than kMaxBytes, or a file that is not a JSON object. A store
  // that cannot be written (read-only file or folder), or a file that
  // cannot be read, is reported once and the store lives in memory.
  explicit FileSettings(std::string path, std::function<void(const std::string&)> warn = {});
  const std::string& path() const { return path_; }
  // The file written: the path with its links followed.
  const std::string& target() const { return target_; }
  // False when changes stay in memory (the store was found read-only).
  bool writable() const { return writable_; }
  // Test seam: runs between writing the temporary file and renaming it.
  // Throwing from it simulates a crash mid-write.
  std::function<void()> beforeRename;
  // True when the last write reached the file.
  bool lastWriteOk() const { return lastWriteOk_; }

 private:
  void Persist() override;
  void Warn(const std::string& message) const;
  std::string path_;
  std::string target_;
  std::function<void(const std::string&)> warn_;
  int keptMode_ = -1;  // the mode of the file found at launch, kept by every write
  bool writable_ = true;
  bool lastWriteOk_ = true;
};

// The default place of the settings file: $XDG_CONFIG_HOME/fenceline/settings.json,
// or ~/.config/fenceline/settings.json.
std::string DefaultSettingsPath();

}  // namespace platform
