#pragma once
// Touches through the real input path: a world point becomes a screen
// point through the main camera, is delivered as a pointer event, and the
// input handler casts its ray back into the world.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "support/Topology.h"

namespace fenceline::testing {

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
  std::vector<platform::Vec3> points{walls.front().touch()};
  for (std::size_t i = 1; i < walls.size(); ++i) {
    const WallPlace& a = walls[i - 1];
    const WallPlace& b = walls[i];
    platform::Vec3 joint = a.endB();
    for (platform::Vec3 ea : {a.endA(), a.endB()}) {
      for (platform::Vec3 eb : {b.endA(), b.endB()}) {
        if (glm::distance(ea, eb) < 1e-3f) joint = ea;
      }
    }
    points.push_back(joint);
    points.push_back(b.touch());
  }
  TouchDown(scene, points.front());
  platform::Vec3 at = points.front();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const platform::Vec3 to = points[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(at, to) / 0.1f)));
    for (int k = 1; k <= steps; ++k) {
      TouchDrag(scene, at + (to - at) * (static_cast<float>(k) / static_cast<float>(steps)));
      scene.RunFrame();
    }
    at = to;
  }
  TouchUp(scene, at);
}

}  // namespace fenceline::testing
