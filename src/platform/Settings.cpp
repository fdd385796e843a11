#include "platform/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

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

FileSettings::FileSettings(std::string path, std::function<void(const std::string&)> warn)
    : path_(std::move(path)), warn_(std::move(warn)) {
  auto report = [this](const std::string& message) {
    if (warn_) warn_(message);
  };
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    Persist();  // create it, as an empty store
    return;
  }
  std::ifstream in(path_);
  if (!in) {
    report("settings file " + path_ + " cannot be read; starting with an empty store");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    report("settings file " + path_ + " is not a JSON object of integers; starting with an empty store");
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    // A number outside int would wrap into some other value: refuse it.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (fits) {
      values_[key] = value.get<int>();
    } else {
      report("settings file " + path_ + ": key \"" + key + "\" is not an integer; ignored");
    }
  }
}

void FileSettings::Persist() {
  lastWriteOk_ = false;
  const std::filesystem::path target(path_);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string text = doc.dump(2) + "\n";

  const std::string temp = path_ + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    if (warn_) warn_("settings file " + temp + " cannot be written; the change stays in memory");
    return;
  }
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
    if (warn_) warn_("settings file " + temp + " could not be written whole; the change stays in memory");
    return;
  }
  if (beforeRename) beforeRename();
  if (std::rename(temp.c_str(), path_.c_str()) != 0) {
    std::remove(temp.c_str());
    if (warn_) warn_("settings file " + path_ + " could not be replaced; the change stays in memory");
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
