#include "app/ScriptPlayer.h"

#include <fmt/format.h>

#include "app/Dump.h"
#include "platform/Camera.h"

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
  Session session(options, err);
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  session.Start();
  ScriptPlayer player(script, session, writer);
  const int rc = player.Run([&session] { session.scene().RunFrame(); }, err);
  out.flush();
  return rc;
}

}  // namespace fenceline
