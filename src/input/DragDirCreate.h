#pragma once
// The touch-input handler laid over the board: turns pointer events into
// ray hits on wall positions and pads and hands them to the step the input
// mode asks for. In the default mode it follows the swipe's path and hands
// the walls it draws to the wall step, which grows one connected line of
// walls and sets the bombs off when the line reaches the border; in the
// turn mode the hits select pads and paths.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/SwipeTracer.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Physics.h"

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
  // Round the open end of the wall line, within this distance of the
  // corner, the way the swipe goes picks the next wall rather than the
  // touch zone it grazes. Half a pad: a finger that passes the corner up
  // to 0.46 off the line leaves the disc nearer to straight on than to the
  // turn, and the discs of a wall's two ends meet only at its middle.
  float cornerRadius = 0.65f;
  // A tap takes the wall it lands within this distance of (see WallMeant),
  // anywhere along the wall: as far as a wall's touch zone reaches at its
  // middle, so that a tap reaches equally far in every mode, about the
  // band a fingertip covers. The middle of a pad stays out of reach.
  float tapReach = 0.5f;
  // A press is a tap while the pointer stays this near to where it went
  // down: a finger's tremble, not yet a swipe.
  float tapSlop = 0.2f;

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

  // Casts the touch ray and dispatches every hit, unsorted, by mode and tag;
  // wall drawing instead follows the ray's point along the swipe, and the
  // turn mode's wall tap takes the one wall the touch means.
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

  // ---- Following the swipe (wall drawing) ----
  // The pointer moves on to where `ray` meets the board plane; the first
  // point of a gesture begins a new path.
  void TraceSwipe(const platform::Ray& ray);
  // The wall whose touch zone the pointer is on at `at`, the nearest if
  // the ray crosses several; near an open end only the wall the pointer's
  // way from the corner names.
  void TakeZoneWall(const platform::Ray& ray, platform::Vec2 at);
  // The pointer left the disc of an open end: the wall that way, if the
  // line may continue there.
  void TakeWallToward(platform::Vec2 corner, platform::Vec2 at);
  // A gesture that raised nothing and never left its start was a tap: it
  // takes the wall the press point means.
  void TakeTappedWall();
  // Tells the tracer the line's open ends after whatever step came last.
  void SyncEnds(platform::Vec2 pointer, bool fresh);
  std::vector<platform::Vec2> OpenEnds() const;
  FenceController* WallAt(platform::Vec2 centre) const;

  SwipeTracer tracer_;
  std::optional<platform::Vec2> traceAt_;  // the path's last point, this gesture
  // Where this gesture went down, while it may still be a tap, and the
  // wall a tap there takes.
  std::optional<platform::Vec2> tapAt_;
  platform::Ref<FenceController> tapWall_;
  std::int32_t movesAtPress_ = 0;
};

}  // namespace fenceline
