#include "app/ScriptPlayer.h"

#include <fmt/format.h>

#include "app/Dump.h"
#include "platform/Camera.h"

namespace fenceline {

namespace {
constexpr float kBoardFaceY = 0.0f;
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
          // The point names a place on the board, which the camera shows
          // on the board's face at height 0 (the pads' tops, where the
          // lines are drawn): from a tilted camera the screen point of a
          // point above the board lies over another place of it.
          const platform::Vec3 s = cam->WorldToScreenPoint({cmd.point.x, kBoardFaceY, cmd.point.z});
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

}  // namespace fenceline
