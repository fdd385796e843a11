#pragma once
// The debug log and the trace channels.
//
// A debug log line is written verbatim, one line a call, trailing blanks
// kept. The same sink carries the trace channels of the headless runner
// ("AUDIO", "HAPTIC"): every record has a channel and a text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  using Sink = std::function<void(std::string_view channel, std::string_view text)>;
  static constexpr std::string_view kDebug = "LOG";

  // A debug log line.
  void Write(std::string_view line) { Record(kDebug, line); }
  // A record on any channel.
  void Record(std::string_view channel, std::string_view text);

  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  // Keep every debug line in memory (tests read them back).
  void KeepLines(bool keep) { keep_ = keep; }
  const std::vector<std::string>& lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }

  // Ready-made sinks.
  static Sink StderrSink();
  static Sink FileSink(const std::string& path);  // appends; one clear message if it cannot open

 private:
  std::vector<Sink> sinks_;
  std::vector<std::string> lines_;
  bool keep_ = false;
};

}  // namespace platform
