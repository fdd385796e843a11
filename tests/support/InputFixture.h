#pragma once
// The board fixture plus what the touch path needs: the main camera over
// the board, the input handler and a round controller that never starts
// its own round (the fixture plays the round's part). Swipes go through
// the real path: world point -> screen point -> pointer event -> ray.
#include <vector>

#include "input/DragDirCreate.h"
#include "platform/Camera.h"
#include "round/GameManager.h"
#include "support/BoardFixture.h"
#include "support/Topology.h"

namespace fenceline::testing {

class InputFixture : public BoardFixture {
 protected:
  DragDirCreate* drag = nullptr;
  GameManager* gm = nullptr;
  platform::Camera* camera = nullptr;

  void BuildInput(int levelIndex) {
    BuildBoard(levelIndex);
    scene->Build([&](platform::Scene& s) {
      platform::Object& cam = s.CreateObject("Main Camera");
      cam.localPosition = {0.0f, 11.2f, 0.0f};
      cam.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
      camera = &cam.AddComponent<platform::Camera>();
      camera->fieldOfView = 50.0f;
      platform::Object& gmo = s.CreateObject("GameManager");
      gm = &gmo.AddComponent<GameManager>();
      gm->SetEnabled(false);  // no round cycle of its own
      platform::Object& start = s.CreateObject("StartPoint");
      platform::Object& end = s.CreateObject("EndPoint");
      platform::Object& d = s.CreateObject("DragDirCreate");
      drag = &d.AddComponent<DragDirCreate>();
      drag->startPoint = start;
      drag->endPoint = end;
      drag->gameManager = gm;
      gm->dragDir = drag;
    });
    scene->RunFrame();
  }

  platform::Vec2 Screen(platform::Vec3 world) const {
    const platform::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Down(platform::Vec3 world) { scene->DeliverPointer(platform::PointerKind::Down, Screen(world)); }
  void Drag(platform::Vec3 world) { scene->DeliverPointer(platform::PointerKind::Drag, Screen(world)); }
  void Up(platform::Vec3 world) {
    scene->DeliverPointer(platform::PointerKind::Up, Screen(world));
    scene->DeliverPointer(platform::PointerKind::EndDrag, Screen(world));
  }

  // One swipe through the centres of `walls`, passing each corner on the
  // way, in steps of 0.1 and one frame between drag events.
  void Swipe(const std::vector<WallPlace>& walls) {
    std::vector<platform::Vec3> points{walls.front().centre()};
    for (std::size_t i = 1; i < walls.size(); ++i) {
      const WallPlace& a = walls[i - 1];
      const WallPlace& b = walls[i];
      // The shared end of two consecutive walls.
      platform::Vec3 joint = a.endB();
      for (platform::Vec3 ea : {a.endA(), a.endB()}) {
        for (platform::Vec3 eb : {b.endA(), b.endB()}) {
          if (glm::distance(ea, eb) < 1e-3f) joint = ea;
        }
      }
      points.push_back(joint);
      points.push_back(b.centre());
    }
    Down(points.front());
    platform::Vec3 at = points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
      const platform::Vec3 to = points[i];
      const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(at, to) / 0.1f)));
      for (int k = 1; k <= steps; ++k) {
        Drag(at + (to - at) * (static_cast<float>(k) / static_cast<float>(steps)));
        scene->RunFrame();
      }
      at = to;
    }
    Up(at);
  }
};

}  // namespace fenceline::testing
