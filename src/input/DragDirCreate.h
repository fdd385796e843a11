#pragma once
// The touch-input handler laid over the board: turns pointer events into
// hits on wall positions and pads, and keeps the per-round drawing state
// of the wall line.
#include <array>
#include <cstdint>
#include <string>
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace platform {
class Object;
}

namespace fenceline {

class GameManager;
class FenceController;
class MovePadController;

class DragDirCreate : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Ref<GameManager> gameManager;
  platform::Ref<platform::Object> startPoint;
  platform::Ref<platform::Object> endPoint;

  // ---- State ----
  platform::Vec3 origStartPointPos{0.0f};
  platform::Vec2 lastPosition{0.0f};
  bool hasPad = false;
  std::int32_t pathCount = 0;
  platform::Ref<MovePadController> moveContIs;
  bool firstFence = false;
  std::int32_t fenceMoves = 0;
  platform::Ref<FenceController> lastFence;
  bool goingUp = false;
  bool goingDown = false;
  bool goingLeft = false;
  bool goingRight = false;
  std::string direction;
  std::array<std::int32_t, 4> dirCounters{};
  std::int32_t dirIntIs = -1;
  std::int32_t dirThresh = 5;

  void Awake() override;
  // Per-round reset: no wall yet, no wall moves, the start point back at
  // its resting place. The last wall and the raise order are kept.
  void ResetDrag();
};

}  // namespace fenceline
