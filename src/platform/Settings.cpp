#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

void SettingsStore::DeleteAll() {
  values_.clear();
  Persist();
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Persist();
  Written(key);
}

int SettingsStore::GetInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

NotASettingsFile::NotASettingsFile(const std::string& path) : std::runtime_error(path + ": not a settings file") {}

namespace {

namespace fs = std::filesystem;

// The file a path names once its links are followed. A chain of links
// that never ends names no settings file.
std::string FollowLinks(const std::string& path) {
  constexpr int kMaxHops = 40;
  fs::path p(path);
  for (int hop = 0; hop < kMaxHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p.string();
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  throw NotASettingsFile(path);
}

// Whether the process may write there. A mode without any write bit is
// read-only for everyone: the permission check alone lets root through.
bool MayWrite(const std::string& path, mode_t mode) { return (mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0; }

bool FolderMayBeWritten(const fs::path& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && MayWrite(folder.string(), st.st_mode);
}

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
}

// Reads a regular file of at most `limit` bytes. False when it cannot be
// opened; throws NotASettingsFile when what was opened is no such file.
bool ReadStore(const std::string& file, const std::string& given, std::size_t limit, std::string& text) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool fits = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char chunk[4096];
  while (fits) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    fits = text.size() <= limit;
  }
  ::close(fd);
  if (!fits) throw NotASettingsFile(given);
  return true;
}

}  // namespace

FileSettings::FileSettings(std::string path, std::function<void(const std::string&)> warn)
    : path_(std::move(path)), warn_(std::move(warn)) {
  target_ = FollowLinks(path_);
  const fs::path target(target_);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  struct stat st {};
  if (::stat(target_.c_str(), &st) != 0) {
    const int why = errno;
    if (why != ENOENT) {
      writable_ = false;
      Warn("settings file " + path_ + " cannot be reached (" + std::strerror(why) + "); the store lives in memory");
      return;
    }
    // A store that does not exist yet is created, with its folder.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!FolderMayBeWritten(folder)) {
      writable_ = false;
      Warn("settings file " + path_ + " cannot be created in a read-only folder; the store lives in memory");
      return;
    }
    Persist();
    return;
  }
  if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > kMaxBytes) throw NotASettingsFile(path_);
  std::string text;
  if (!ReadStore(target_, path_, kMaxBytes, text)) {
    writable_ = false;
    Warn("settings file " + path_ + " cannot be read; the store lives in memory and the file is left as it is");
    return;
  }
  keptMode_ = static_cast<int>(st.st_mode & 07777);
  if (!Blank(text)) {  // an empty file is an empty store
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) throw NotASettingsFile(path_);
    for (const auto& [key, value] : doc.items()) {
      // A number outside int would wrap into some other value: refuse it.
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.is_number_integer() &&
                                  value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        values_[key] = value.get<int>();
      } else {
        Warn("settings file " + path_ + ": key \"" + key + "\" is not an integer; ignored");
      }
    }
  }
  if (!MayWrite(target_, st.st_mode) || !FolderMayBeWritten(folder)) {
    writable_ = false;
    Warn("settings file " + path_ + " is read-only; changes stay in memory");
  }
}

void FileSettings::Warn(const std::string& message) const {
  if (warn_) warn_(message);
}

void FileSettings::Persist() {
  lastWriteOk_ = false;
  if (!writable_) return;

  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string text = doc.dump(2) + "\n";

  // Beside the target, so that the rename stays on its file system. What
  // holds the name already is a torn write of ours: it goes.
  const std::string temp = target_ + ".tmp";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    Warn("settings file " + temp + " cannot be written; the change stays in memory");
    return;
  }
  if (keptMode_ >= 0) ::fchmod(fd, static_cast<mode_t>(keptMode_));  // the store keeps its permissions
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool written = done == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    std::remove(temp.c_str());
    Warn("settings file " + temp + " could not be written whole; the change stays in memory");
    return;
  }
  if (beforeRename) beforeRename();
  if (std::rename(temp.c_str(), target_.c_str()) != 0) {
    std::remove(temp.c_str());
    Warn("settings file " + path_ + " could not be replaced; the change stays in memory");
    return;
  }
  lastWriteOk_ = true;
}

std::string DefaultSettingsPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = ".";
  }
  return (base / "fenceline" / "settings.json").string();
}

}  // namespace platform
