/*
 * Passes each record to the sinks in the order they were added, optionally keeping debug lines in
 * memory, and supplies sinks that write only the debug channel.
 */
#include "platform/Log.h"

#include <cstdio>
#include <memory>

namespace platform {

void Log::Record(std::string_view channel, std::string_view text) {
  if (keep_ && channel == kDebug) lines_.emplace_back(text);
  for (auto& sink : sinks_) sink(channel, text);
}

Log::Sink Log::StderrSink() {
  return [](std::string_view channel, std::string_view text) {
    if (channel != kDebug) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  };
}

Log::Sink Log::FileSink(const std::string& path) {
  // The deleter also runs for a null pointer when opening fails, hence its check. Copies of the
  // sink share the file, and the last one closes it.
  std::shared_ptr<std::FILE> file(std::fopen(path.c_str(), "a"), [](std::FILE* f) {
    if (f) std::fclose(f);
  });
  if (!file) {
    std::fprintf(stderr, "fenceline: cannot open log file %s; logging to it is off\n", path.c_str());
    return [](std::string_view, std::string_view) {};
  }
  return [file](std::string_view channel, std::string_view text) {
    if (channel != kDebug) return;
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
  };
}

}  // namespace platform
