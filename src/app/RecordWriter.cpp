#include "app/RecordWriter.h"

#include <fmt/format.h>

#include <iterator>

#include "platform/Log.h"

namespace fenceline {

namespace {

// A record is one line of three tab-separated fields, so a free text
// cannot carry a raw tab or line break; a backslash is doubled so that
// every escape reads back one way.
std::string_view Escaped(std::string_view text, std::string& buffer) {
  if (text.find_first_of("\\\t\n\r") == std::string_view::npos) return text;
  buffer.clear();
  for (char c : text) {
    switch (c) {
      case '\\':
        buffer += "\\\\";
        break;
      case '\t':
        buffer += "\\t";
        break;
      case '\n':
        buffer += "\\n";
        break;
      case '\r':
        buffer += "\\r";
        break;
      default:
        buffer += c;
    }
  }
  return buffer;
}

}  // namespace

void RecordWriter::Write(std::string_view channel, std::string_view text) {
  // DUMP is one line of JSON already, whose strings escape these themselves.
  if (channel != "DUMP") text = Escaped(text, escaped_);
  fmt::format_to(std::back_inserter(pending_), "{:.3f}\t{}\t{}\n", clock_.time(), channel, text);
}

void RecordWriter::Flush() {
  if (pending_.empty()) return;
  // One write: the stream's buffer is empty after the last flush, so the
  // records go to the file in one piece, never cut at a buffer boundary.
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  out_.flush();
  pending_.clear();
}

void AttachRecords(Session& session, RecordWriter& writer) {
  const bool audio = session.options().traceAudio;
  const bool haptics = session.options().traceHaptics;
  const bool window = session.options().traceWindow;
  session.services().log.AddSink([&writer, audio, haptics, window](std::string_view channel, std::string_view text) {
    if (channel == platform::Log::kDebug || (audio && channel == "AUDIO") || (haptics && channel == "HAPTIC") ||
        (window && channel == "WINDOW")) {
      writer.Write(channel, text);
    }
  });
}

}  // namespace fenceline
