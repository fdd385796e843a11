#include "app/RecordWriter.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace fenceline {

void RecordWriter::Write(std::string_view channel, std::string_view text) {
  out_ << fmt::format("{:.3f}\t{}\t{}\n", clock_.time(), channel, text);
}

void AttachRecords(Session& session, RecordWriter& writer) {
  const bool audio = session.options().traceAudio;
  const bool haptics = session.options().traceHaptics;
  session.services().log.AddSink([&writer, audio, haptics](std::string_view channel, std::string_view text) {
    if (channel == platform::Log::kDebug || (audio && channel == "AUDIO") || (haptics && channel == "HAPTIC")) {
      writer.Write(channel, text);
    }
  });
}

}  // namespace fenceline
