/*
 * Launches a turn level and turns a player's moves into pointer events, stepping frames between
 * them where the gesture needs time to pass. Each gesture looks up a pad or wall, projects its
 * place on the floor through the main camera and delivers a Down, any Drags, then an Up and an
 * EndDrag. Between gestures RunUntilPlayerActs steps the game until input is open again, and a log
 * sink tallies wins and fails throughout.
 */
#include "support/TurnGame.h"

#include <cmath>

#include "figures/PadFigureMotion.h"
#include "platform/Camera.h"
#include "platform/Object.h"

namespace fenceline::testing {

TurnGame::TurnGame(const std::string& pack, int level, std::uint64_t seed, bool tutorial) {
  HeadlessGame::Options o;
  o.tutorial = tutorial;
  o.pack = pack;
  o.level = level;
  o.seed = seed;
  game_ = std::make_unique<HeadlessGame>(o);
  // The sink holds this object's address, so the TurnGame must stay where it was constructed for
  // as long as its game runs.
  game_->services().log.AddSink([this](std::string_view channel, std::string_view text) {
    if (channel == "AUDIO" && text == "Play Win") ++wins_;
    if (channel == "AUDIO" && text == "Play Fail") ++fails_;
  });
  game_->RunFor(0.5);
}

TurnController& TurnGame::turns() {
  // Looked up afresh on each call; a level without the driver throws here, which stops a test that
  // chose the wrong pack with a clear message.
  platform::Object* o = scene().Find("TurnController");
  if (!o) throw std::runtime_error("no turn driver in this level");
  return *o->GetComponent<TurnController>();
}

FenceController& TurnGame::Wall(int c, int r, bool side) {
  MovePadController& pad = Pad(c, r);
  return side ? *pad.fenceSide : *pad.fenceTop;
}

platform::Vec2 TurnGame::Screen(platform::Vec3 world) {
  // The board place under the point, as a script's world points name it:
  // from the tilted camera a wall position 0.6 up lies over the pad behind.
  const platform::Vec3 s = scene().mainCamera()->WorldToScreenPoint({world.x, 0.0f, world.z});
  return {s.x, s.y};
}

void TurnGame::DownAt(platform::Vec3 world) { scene().DeliverPointer(platform::PointerKind::Down, Screen(world)); }

void TurnGame::DragTo(platform::Vec3 world) { scene().DeliverPointer(platform::PointerKind::Drag, Screen(world)); }

// No frame runs in these three calls, so the caller decides how much game time lies between the
// events.
void TurnGame::UpAt(platform::Vec3 world) {
  scene().DeliverPointer(platform::PointerKind::Up, Screen(world));
  scene().DeliverPointer(platform::PointerKind::EndDrag, Screen(world));
}

void TurnGame::Press(Cell at) {
  scene().DeliverPointer(platform::PointerKind::Down, Screen(Pad(at.c, at.r).object().position()));
}

void TurnGame::Release(Cell at) {
  // Read once, so the Up and the EndDrag carry the same point even if handling the Up changes the
  // board.
  const platform::Vec2 p = Screen(Pad(at.c, at.r).object().position());
  scene().DeliverPointer(platform::PointerKind::Up, p);
  scene().DeliverPointer(platform::PointerKind::EndDrag, p);
}

void TurnGame::Swipe(Cell from, Dir dir, int events, float wobble) {
  const platform::Vec3 start = Pad(from.c, from.r).object().position();
  const platform::Vec3 along = dir == Dir::Up      ? platform::Vec3{0, 0, 1}
                               : dir == Dir::Down  ? platform::Vec3{0, 0, -1}
                               : dir == Dir::Right ? platform::Vec3{1, 0, 0}
                                                   : platform::Vec3{-1, 0, 0};
  // Swapping x and z gives the direction at right angles on the floor: up (0, 0, 1) yields (1, 0,
  // 0).
  const platform::Vec3 across{along.z, 0.0f, along.x};
  scene().DeliverPointer(platform::PointerKind::Down, Screen(start));
  platform::Vec3 at = start;
  for (int i = 1; i <= events; ++i) {
    // A hand's wobble: the sideways offset swings to and fro.
    const float side = wobble * std::sin(static_cast<float>(i) * 2.1f);
    // Measured from the start, so the wobble does not pile up. The default 8 events end 0.96 units
    // along; with wobble 0.04 the first two lie about 0.035 to opposite sides.
    at = start + along * (0.12f * static_cast<float>(i)) + across * side;
    scene().RunFrame();
    scene().DeliverPointer(platform::PointerKind::Drag, Screen(at));
  }
  // Lifts where the last drag was, wobble included; with zero events this is the starting pad,
  // which makes the gesture a plain tap.
  scene().DeliverPointer(platform::PointerKind::Up, Screen(at));
  scene().DeliverPointer(platform::PointerKind::EndDrag, Screen(at));
}

void TurnGame::Path(Cell from, const std::vector<Cell>& pads) {
  platform::Vec3 at = Pad(from.c, from.r).object().position();
  scene().DeliverPointer(platform::PointerKind::Down, Screen(at));
  for (const Cell& p : pads) {
    const platform::Vec3 to = Pad(p.c, p.r).object().position();
    // Quarter steps; the fourth lands on the pad centre itself, so the path turns at centres and
    // does not cut corners.
    for (int k = 1; k <= 4; ++k) {
      scene().RunFrame();
      scene().DeliverPointer(platform::PointerKind::Drag, Screen(at + (to - at) * (static_cast<float>(k) / 4.0f)));
    }
    at = to;
  }
  scene().DeliverPointer(platform::PointerKind::Up, Screen(at));
  scene().DeliverPointer(platform::PointerKind::EndDrag, Screen(at));
}

void TurnGame::TapWall(FenceController& wall) {
  const platform::Vec3 p = wall.object().position();
  scene().DeliverPointer(platform::PointerKind::Down, Screen(p));
  // One frame separates press and release, and no Drag is sent, which is what sets this apart from
  // SwipeWall.
  scene().RunFrame();
  scene().DeliverPointer(platform::PointerKind::Up, Screen(p));
  scene().DeliverPointer(platform::PointerKind::EndDrag, Screen(p));
}

void TurnGame::SwipeWall(FenceController& wall) {
  const platform::Vec3 p = wall.object().position();
  // Across the wall: from one pad's side of the edge to the other's.
  const platform::Vec3 across = wall.isSide ? platform::Vec3{0.5f, 0, 0} : platform::Vec3{0, 0, 0.5f};
  scene().DeliverPointer(platform::PointerKind::Down, Screen(p - across));
  // The offset from the wall runs -0.25, 0, 0.25, 0.5 after a press at -0.5, so the second drag
  // falls exactly on the wall's line.
  for (int k = 1; k <= 4; ++k) {
    scene().RunFrame();
    scene().DeliverPointer(platform::PointerKind::Drag, Screen(p - across + across * (0.5f * static_cast<float>(k))));
  }
  scene().DeliverPointer(platform::PointerKind::Up, Screen(p + across));
  scene().DeliverPointer(platform::PointerKind::EndDrag, Screen(p + across));
}

bool TurnGame::Moving() const {
  bool any = false;
  game_->scene().ForEachActive<PadFigureMotion>([&any](PadFigureMotion& motion) { any = any || motion.moving(); });
  return any;
}

bool TurnGame::RunUntilPlayerActs(double seconds) {
  const double until = game_->time() + seconds;
  while (game_->time() < until) {
    // Tested before the input state, so a finished round ends the wait even if input never opens
    // again.
    if (gm().hasFinished) return true;
    // The opponent may be busy while no figure moves, for instance during its fence routine, so
    // Moving() alone would hand back the turn too early.
    const bool opponentBusy = m().shotType == 3 || enemy().AddFenceRoutine.IsRunning();
    if (m().allowShot && !Moving() && !opponentBusy) return true;
    // The state is tested before stepping, so a player who can already act gets true with no frame
    // run.
    scene().RunFrame();
  }
  return false;
}

}  // namespace fenceline::testing
