#pragma once
// Touches through the real input path: a world point becomes a screen
// point through the main camera, is delivered as a pointer event, and the
// input handler casts its ray back into the world.
#include <vector>

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "solver/SwipePath.h"
#include "solver/Topology.h"
#include "solver/WallPlace.h"

namespace fenceline::testing {

using solver::Side;
using solver::Top;
using solver::Topology;
using solver::WallPlace;

inline platform::Vec2 ScreenOf(platform::Scene& scene, platform::Vec3 world) {
  const platform::Vec3 s = scene.mainCamera()->WorldToScreenPoint(world);
  return {s.x, s.y};
}
inline void TouchDown(platform::Scene& scene, platform::Vec3 world) {
  scene.DeliverPointer(platform::PointerKind::Down, ScreenOf(scene, world));
}
inline void TouchDrag(platform::Scene& scene, platform::Vec3 world) {
  scene.DeliverPointer(platform::PointerKind::Drag, ScreenOf(scene, world));
}
inline void TouchUp(platform::Scene& scene, platform::Vec3 world) {
  scene.DeliverPointer(platform::PointerKind::Up, ScreenOf(scene, world));
  scene.DeliverPointer(platform::PointerKind::EndDrag, ScreenOf(scene, world));
}

// One swipe through the centres of `walls`, passing the shared corner of
// each two in a row, in steps of 0.1 with one frame between drag events.
inline void Swipe(platform::Scene& scene, const std::vector<WallPlace>& walls) {
  const auto points = solver::TouchPoints(solver::SwipePath(walls), 0.1f);
  TouchDown(scene, points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    TouchDrag(scene, points[i]);
    scene.RunFrame();
  }
  TouchUp(scene, points.back());
}

}  // namespace fenceline::testing
