#include "app/ScriptPlayer.h"

#include <fmt/format.h>

#include <iterator>

#include "app/Dump.h"
#include "app/StopSignals.h"
#include "platform/Camera.h"

namespace fenceline {

void RecordWriter::Write(std::string_view channel, std::string_view text) {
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
  session.services().log.AddSink([&writer, audio, haptics](std::string_view channel, std::string_view text) {
    if (channel == platform::Log::kDebug || (audio && channel == "AUDIO") || (haptics && channel == "HAPTIC")) {
      writer.Write(channel, text);
    }
  });
}

int ScriptPlayer::Run(const std::function<void()>& runFrame, std::ostream& err) {
  platform::Scene& scene = session_.scene();
  auto& clock = scene.clock();
  using Kind = ScriptCommand::Kind;
  for (const ScriptCommand& cmd : script_.commands) {
    switch (cmd.kind) {
      case Kind::Wait: {
        const double start = clock.time();
        // The first frame of a run happens at the creation time itself.
        if (cmd.seconds > 0.0 && clock.framesRun() == 0) runFrame();
        while (clock.time() - start < cmd.seconds - clock.step() * 1e-4) runFrame();
        break;
      }
      case Kind::Frames:
        for (std::int64_t i = 0; i < cmd.frames; ++i) runFrame();
        break;
      case Kind::Dump:
        writer_.Write("DUMP", DumpState(session_).dump());
        break;
      case Kind::Down:
      case Kind::Drag:
      case Kind::Up:
      case Kind::DownWorld:
      case Kind::DragWorld:
      case Kind::UpWorld: {
        platform::Vec2 screen{cmd.point.x, cmd.point.y};
        const bool world = cmd.kind == Kind::DownWorld || cmd.kind == Kind::DragWorld || cmd.kind == Kind::UpWorld;
        if (world) {
          platform::Camera* cam = scene.mainCamera();
          if (!cam) {
            writer_.Flush();  // the records before it, then the error
            err << fmt::format("{}:{}: no main camera to turn a world point into a screen point\n", script_.path,
                               cmd.line);
            return 2;
          }
          const platform::Vec3 s = cam->WorldToScreenPoint(cmd.point);
          screen = {s.x, s.y};
        }
        if (cmd.kind == Kind::Down || cmd.kind == Kind::DownWorld) {
          scene.DeliverPointer(platform::PointerKind::Down, screen);
        } else if (cmd.kind == Kind::Drag || cmd.kind == Kind::DragWorld) {
          scene.DeliverPointer(platform::PointerKind::Drag, screen);
        } else {
          scene.DeliverPointer(platform::PointerKind::Up, screen);
          scene.DeliverPointer(platform::PointerKind::EndDrag, screen);
        }
        break;
      }
    }
    writer_.Flush();
    if (afterCommand) afterCommand();
  }
  return 0;
}

int RunHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  Script script;
  std::string error;
  if (!LoadScript(options.scriptPath, script, error)) {
    err << error << "\n";
    return 2;
  }
  // Until the script is read a signal ends the run at once, as it always
  // did: nothing has been written, and a read from a pipe is not held up.
  StopSignals::Install();
  Session session(options, err);
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  session.Start();
  auto endOfStep = [&writer] {
    writer.Flush();
    if (const int signal = StopSignals::Pending()) StopSignals::EndAsSignalled(signal);
  };
  endOfStep();  // the records of creation
  ScriptPlayer player(script, session, writer);
  player.afterCommand = endOfStep;
  const int rc = player.Run(
      [&] {
        session.scene().RunFrame();
        endOfStep();
      },
      err);
  writer.Flush();
  return rc;
}

}  // namespace fenceline
