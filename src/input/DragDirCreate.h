#pragma once
// The touch-input handler laid over the board: turns pointer events into
// ray hits on wall positions and pads and hands each hit to the step the
// input mode asks for. In the default mode that is the wall step, which
// grows one connected line of walls and sets the bombs off when the line
// reaches the border; in the turn mode the hits select pads and paths.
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

class DragDirCreate : public platform::Component, public platform::PointerHandler {
 public:
  enum class DraggedDirection : std::int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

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
  void Start() override;

  // ---- Pointer handlers ----
  void OnPointerDown(const platform::PointerEvent& eventData) override;
  void OnDrag(const platform::PointerEvent& eventData) override;
  void OnPointerUp(const platform::PointerEvent& eventData) override;
  void OnEndDrag(const platform::PointerEvent& eventData) override;

  // Casts the touch ray and dispatches every hit, unsorted, by mode and tag.
  void GetPoint(const platform::PointerEvent& eventData);
  // Per-round reset: no wall yet, no wall moves, the start point back at
  // its resting place. The last wall and the raise order are kept.
  void ResetDrag();

  // The wall step for one touched wall position: `wall` is the position,
  // `hitPosition` the world position of its touch trigger.
  void WallStep(FenceController& wall, platform::Vec3 hitPosition);
  // The turn mode's path drawing for one touched pad.
  void PathStep(MovePadController& nextCell);
  // The turn mode's swipe step: counts one drag event's direction and,
  // once a direction has more than `dirThresh` votes, steps the selected
  // pad's figure that way. Returns Right for a rightward event, else Left
  // (nobody uses the result).
  DraggedDirection GetDragDirection(platform::Vec3 dragVector);

 private:
  void PadTaken();
  // A decided swipe from a pad that holds no figure of the player's.
  void NoFigureToMove();
};

}  // namespace fenceline
