#include "input/DragDirCreate.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "audio/Sounds.h"
#include "board/BoardLists.h"
#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "figures/PadFigureIds.h"
#include "figures/People.h"
#include "input/WallMeant.h"
#include "platform/Approximately.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "state/Manager.h"
#include "tutorial/TuteManager.h"

namespace fenceline {

namespace {
constexpr float kRayLength = 10000.0f;
// The path between two events is looked at in steps this long, so that a
// fast swipe does not jump over a touch zone.
constexpr float kTraceStep = 0.1f;
// A wall runs between two corners of the pad lattice, a pad apart.
constexpr float kHalfWall = 0.65f;

platform::Vec2 Flat(platform::Vec3 p) { return {p.x, p.z}; }
}  // namespace

void DragDirCreate::Awake() {
  if (startPoint) origStartPointPos = startPoint->position();
  scene().AddPointerHandler(*this);
}

void DragDirCreate::Start() {
  // The scene normally wires the round controller; find it by name if not.
  if (!gameManager) {
    if (platform::Object* gm = scene().Find("GameManager")) gameManager = gm->GetComponent<GameManager>();
  }
}

void DragDirCreate::ResetDrag() {
  firstFence = false;
  fenceMoves = 0;
  if (startPoint) startPoint->SetPosition(origStartPointPos);
}

// ---- Pointer handlers ----

void DragDirCreate::OnPointerDown(const platform::PointerEvent& eventData) {
  // A press, taken or not, begins a new path: a drag after a press that
  // came while input was closed (over the change of board, say) never
  // goes on with the last board's path.
  traceAt_.reset();
  tapAt_.reset();
  tapWall_.reset();
  moveContIs.reset();
  hasPad = false;
  pathCount = 0;
  Manager& m = *Manager::instance;
  if (!m.allowShot) return;
  m.hasStarted = true;
  GetPoint(eventData);
  if (gameManager) gameManager->OnPointerDown();
}

void DragDirCreate::OnDrag(const platform::PointerEvent& eventData) {
  Manager& m = *Manager::instance;
  if (!m.allowShot) return;
  const platform::Vec2 moved = eventData.position - lastPosition;
  const float len = glm::length(moved);
  const platform::Vec2 dragVector = len > 0.0f ? moved / len : platform::Vec2(0.0f);
  lastPosition = eventData.position;
  if (m.gameType == 1) {
    GetPoint(eventData);
  } else if (m.gameType == 0 && hasPad) {
    GetDragDirection({dragVector.x, dragVector.y, 0.0f});
  }
}

void DragDirCreate::OnPointerUp(const platform::PointerEvent& /*eventData*/) {
  TakeTappedWall();
  traceAt_.reset();
  Manager& m = *Manager::instance;
  if (m.allowShot && m.hasStarted && m.showHand) scene().SetCursorVisible(true);
}

void DragDirCreate::OnEndDrag(const platform::PointerEvent& /*eventData*/) {}

// ---- Hit dispatch ----

void DragDirCreate::GetPoint(const platform::PointerEvent& eventData) {
  platform::Camera* cam = scene().mainCamera();
  if (!cam) return;
  const platform::Ray ray = cam->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
  if (Manager::instance->gameType == 1 && Manager::instance->shotType == 1) {
    // Wall drawing follows the swipe's whole path, not each hit alone.
    TraceSwipe(ray);
    return;
  }
  if (Manager::instance->gameType == 0 && Manager::instance->shotType == 1) {
    // The wall turn's tap takes the one wall the touch means, however many
    // touch triggers its ray happens to cross.
    const std::optional<platform::Vec2> at = BoardPoint(ray);
    if (FenceController* wall = at ? WallMeantAt(*at, tapReach) : nullptr) {
      Log("FenceHit Hitsname");
      wall->FenceSelected("none");
    }
    return;
  }
  const auto hits = scene().physics().RaycastAll(ray, kRayLength);
  // Hold the hit objects weakly: a step may remove scene objects.
  std::vector<platform::Ref<platform::Object>> objects;
  objects.reserve(hits.size());
  for (const auto& h : hits) objects.emplace_back(h.object);
  for (auto& ref : objects) {
    platform::Object* hit = ref.get();
    if (!hit) continue;
    const Manager& m = *Manager::instance;
    const int gameType = m.gameType;
    const int shotType = m.shotType;
    platform::Object* parent = hit->parent();
    if (gameType == 1 && shotType == 0) {
      if (hit->CompareTag("MovePad") && parent) {
        if (auto* pad = parent->GetComponent<MovePadController>()) PathStep(*pad);
      }
    } else if (gameType == 0 && shotType == 0) {
      if (hit->CompareTag("MovePad") && parent) {
        Log("MovePad Hitsname");
        if (auto* pad = parent->GetComponent<MovePadController>()) {
          moveContIs = pad;
          pad->PadSelected(0);
          PadTaken();
        }
      }
    }
  }
}

void DragDirCreate::PadTaken() {
  dirCounters = {0, 0, 0, 0};
  dirIntIs = -1;
  hasPad = true;
}

// ---- Path drawing (turn mode) ----

void DragDirCreate::PathStep(MovePadController& nextCell) {
  // A path starts on the player's own figure: one drawn for the
  // opponent's would hand it the player's turn.
  const People* person = nextCell.currentPerson.get();
  if (!moveContIs && !(person && person->personId == kPlayerFigureId)) return;
  Manager& m = *Manager::instance;
  if (pathCount == 0) {
    Log("First hit");
    moveContIs = &nextCell;
    m.usedCells = NewList<MovePadController>();
    m.pathPads = NewList<MovePadController>();
    m.usedCells->emplace_back(&nextCell);
    nextCell.PathShow(0, true);
    if (TuteManager* tute = m.tuteManager.get()) tute->StopDemonstration();  // the player took over
    PlayGameSound("SelectPath");
  } else {
    if (!m.usedCells) m.usedCells = NewList<MovePadController>();
    if (!m.pathPads) m.pathPads = NewList<MovePadController>();
    m.usedCells->emplace_back(&nextCell);
    nextCell.PathShowHighLight(0, true);
    PlayGameSound("SelectPath");
    if (gameManager) gameManager->MoveUsed();
    m.pathPads->emplace_back(&nextCell);
  }
  ++pathCount;
  if (gameManager && gameManager->playerMoves == 0) {
    m.allowShot = false;
    if (moveContIs && !m.pathPads->empty()) moveContIs->ExecutePath(nextCell);
    if (nextCell.extraMoves >= 1) PlayGameSoundDelay("ExtraMoves", 1.0f, false);
    gameManager->HideMoves();
    gameManager->playerMoves = 3;
    gameManager->UpdateMoves();
  }
  PadTaken();
}

// ---- The swipe step (turn mode) ----

DragDirCreate::DraggedDirection DragDirCreate::GetDragDirection(platform::Vec3 dragVector) {
  auto count = [this](DraggedDirection d) { dirCounters[static_cast<std::size_t>(d)] += 1; };
  // A still axis (zero) counts as Down and Left.
  count(dragVector.y > 0.0f ? DraggedDirection::Up : DraggedDirection::Down);
  count(dragVector.x > 0.0f ? DraggedDirection::Right : DraggedDirection::Left);
  const DraggedDirection result = dragVector.x > 0.0f ? DraggedDirection::Right : DraggedDirection::Left;

  // In index order, so a vertical count passing on the same event wins.
  for (std::size_t i = 0; i < dirCounters.size(); ++i) {
    if (dirCounters[i] > dirThresh) {
      dirIntIs = static_cast<std::int32_t>(i);
      break;
    }
  }
  if (dirIntIs < 0) return result;

  static constexpr const char* kWords[] = {"Up", "Down", "Right", "Left"};
  const std::string word = kWords[dirIntIs];
  dirCounters = {0, 0, 0, 0};
  Manager::instance->allowShot = false;
  Log("Final Diris dirIs " + word);
  People* person = moveContIs ? moveContIs->currentPerson.get() : nullptr;
  if (person && person->personId == kPlayerFigureId) {
    if (gameManager) gameManager->MovePerson(word, dirIntIs, *person);
  } else {
    NoFigureToMove();
  }
  dirIntIs = -1;
  return result;
}

// The pad pressed holds nothing the player may move (an empty pad, or the
// opponent's figure): the swipe moves nothing, the highlights go, and the
// player may try again.
void DragDirCreate::NoFigureToMove() {
  Log("No moves ");
  Manager& m = *Manager::instance;
  if (auto lists = m.highLightList) ResetPads(*lists);
  if (MovePadController* pad = moveContIs.get()) pad->Reset();
  m.allowShot = true;
}

// ---- The wall step ----

void DragDirCreate::WallStep(FenceController& wall, platform::Vec3 hitPosition) {
  FenceController* last = lastFence.get();
  if (last == &wall) return;  // touching the line's end again does nothing
  goingUp = goingDown = goingLeft = goingRight = false;

  const platform::Vec3 P = wall.object().position();
  const platform::Vec3 H = hitPosition;
  if (last) {
    const platform::Vec3 L = last->object().position();
    if (P.z > L.z) {
      goingUp = true;
      direction = "Up";
    } else if (P.z < L.z) {
      goingDown = true;
      direction = "Down";
    }
    if (P.x > L.x) {
      goingRight = true;
      if (!wall.isSide) direction = "Down";
    } else if (P.x < L.x) {
      goingLeft = true;
      if (!wall.isSide) direction = "Up";
    }
  }

  wall.FenceSelected(direction);

  if (firstFence) {
    if (endPoint) endPoint->SetPosition(P);
  } else {
    if (gameManager) gameManager->FirstFence();
    firstFence = true;
    if (startPoint) startPoint->SetPosition(P);
  }

  Manager& m = *Manager::instance;
  auto fences = m.allFences;  // held: GoBoom must not pull the list away mid-walk
  if (fences) {
    for (auto& ref : *fences) {
      FenceController* w = ref.get();
      if (!w) continue;
      const platform::Vec3 Q = w->object().position();
      if (glm::distance(P, Q) < 1.0f && fenceMoves >= 2 && w->isBorder) {
        if (m.allowShot && gameManager) gameManager->GoBoom();
        m.allowShot = false;
      }
      w->HideFencesPoses();
      if (glm::distance(H, Q) < 1.4f) {
        bool drop = false;
        if (wall.isSide) {
          if (platform::Approximately(H.z / Q.z, 1.0f)) drop = true;
          if (goingUp && Q.z < H.z) drop = true;
          if (goingDown && Q.z > H.z) drop = true;
        } else {
          if (platform::Approximately(H.x / Q.x, 1.0f)) drop = true;
          if (goingRight && Q.x < H.x) drop = true;
          if (goingLeft && Q.x > H.x) drop = true;
        }
        if (!drop) w->ShowFencesReadyHidden();
      }
    }
  }
  lastFence = &wall;
  ++fenceMoves;
}

// ---- Following the swipe ----
//
// The pointer's path lies on the board plane (the pads' tops, see
// WallMeant.h), where the camera ray through the touch point meets it.
// Away from the open ends of the line, and before the round's first wall,
// the wall is the one whose touch zone the pointer is on. Within `cornerRadius` of an open end the
// way the pointer goes decides: the wall is the one whose direction from
// the corner lies nearest to the pointer's, taken where the pointer leaves
// the disc, or before that once it is on that wall's touch zone. Pointing
// back along the line, or off the board, takes none. The touch zones stop
// well short of the corners, so a finger going straight on past a corner
// never lies over the zone of the turn.

void DragDirCreate::TraceSwipe(const platform::Ray& ray) {
  const std::optional<float> height = BoardHeight();
  const std::optional<platform::Vec2> point = BoardPoint(ray);
  if (!height || !point) return;
  const platform::Vec2 to = *point;
  tracer_.radius = cornerRadius;
  const Manager& m = *Manager::instance;

  if (!traceAt_) {
    traceAt_ = to;
    tapAt_ = to;
    tapWall_ = WallMeantAt(to, tapReach);
    movesAtPress_ = fenceMoves;
    SyncEnds(to, true);
    TakeZoneWall(ray, to);
    return;
  }
  if (tapAt_ && glm::distance(to, *tapAt_) > tapSlop) tapAt_.reset();  // a swipe, not a tap
  const platform::Vec2 from = *traceAt_;
  const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / kTraceStep)));
  platform::Vec2 a = from;
  for (int k = 1; k <= steps; ++k) {
    const platform::Vec2 b = k == steps ? to : from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
    float t = 0.0f;
    for (;;) {
      SyncEnds(a + (b - a) * t, false);
      const std::optional<SwipeTracer::Exit> exit = tracer_.Follow(a, b, t);
      if (!exit) break;
      TakeWallToward(tracer_.ends()[exit->end], exit->at);
      if (!m.allowShot) return;  // the boom closed input
      t = exit->t;
    }
    SyncEnds(b, false);
    traceAt_ = b;
    if (k == steps) {
      TakeZoneWall(ray, b);
    } else {
      // The ray a touch at this point of the path would have cast.
      platform::Camera* cam = scene().mainCamera();
      const platform::Vec3 screen = cam->WorldToScreenPoint({b.x, *height, b.y});
      TakeZoneWall(cam->ScreenPointToRay({screen.x, screen.y, 0.0f}), b);
    }
    if (!m.allowShot) return;
    a = b;
  }
}

void DragDirCreate::TakeZoneWall(const platform::Ray& ray, platform::Vec2 at) {
  // Near an open end only the wall the pointer's way from the corner names.
  FenceController* wanted = nullptr;
  for (const platform::Vec2& corner : tracer_.ends()) {
    if (glm::distance(at, corner) < tracer_.radius) {
      wanted = WallAt(corner + SwipeTracer::NearestAxis(at - corner) * kHalfWall);
      if (!wanted || wanted == lastFence.get()) return;
    }
  }
  const auto hits = scene().physics().RaycastAll(ray, kRayLength);
  FenceController* best = nullptr;
  platform::Vec3 bestTrigger{0.0f};
  float bestDistance = 0.0f;
  for (const platform::RaycastHit& h : hits) {
    platform::Object* hit = h.object;
    if (!hit || !hit->CompareTag("FenceHit") || !hit->parent()) continue;
    auto* wall = hit->parent()->GetComponent<FenceController>();
    if (!wall || (wanted && wall != wanted)) continue;
    const float d = glm::distance(Flat(wall->object().position()), at);
    if (!best || d < bestDistance) {
      best = wall;
      bestTrigger = hit->position();
      bestDistance = d;
    }
  }
  if (best) {
    WallStep(*best, bestTrigger);
    SyncEnds(at, false);
  }
}

void DragDirCreate::TakeWallToward(platform::Vec2 corner, platform::Vec2 at) {
  const platform::Vec2 way = SwipeTracer::NearestAxis(at - corner);
  FenceController* wall = WallAt(corner + way * kHalfWall);
  // Only a forward continuation of the line has its touch trigger on.
  if (!wall || wall == lastFence.get() || !wall->trigger || !wall->trigger->activeInHierarchy()) return;
  WallStep(*wall, wall->trigger->position());
  SyncEnds(at, false);
}

// A tap raises nothing while the finger is down (the press may yet be the
// start of a swipe, and a swipe starting by a corner must not take the
// wall it starts on); when it lifts without having gone anywhere, it takes
// the wall the press point meant. A gesture that raised a wall already,
// or closed input, is no tap, and neither is one whose board was replaced
// under the finger (the wall is gone with it).
void DragDirCreate::TakeTappedWall() {
  const bool tapped = tapAt_.has_value();
  FenceController* wall = tapWall_.get();
  tapAt_.reset();
  tapWall_.reset();
  const Manager& m = *Manager::instance;
  if (!tapped || !wall || !m.allowShot || m.gameType != 1 || m.shotType != 1 || fenceMoves != movesAtPress_) return;
  if (wall != lastFence.get()) WallStep(*wall, wall->trigger->position());
}

void DragDirCreate::SyncEnds(platform::Vec2 pointer, bool fresh) { tracer_.SetEnds(OpenEnds(), pointer, fresh); }

// The ends the wall step left open: both ends of the round's first wall,
// afterwards the far end of the last one, as its direction flags say.
std::vector<platform::Vec2> DragDirCreate::OpenEnds() const {
  const FenceController* last = lastFence.get();
  if (!firstFence || !last) return {};
  const platform::Vec2 centre = Flat(last->object().position());
  const platform::Vec2 axis = last->isSide ? platform::Vec2{0.0f, 1.0f} : platform::Vec2{1.0f, 0.0f};
  const platform::Vec2 low = centre - axis * kHalfWall;
  const platform::Vec2 high = centre + axis * kHalfWall;
  const bool toHigh = last->isSide ? goingUp : goingRight;
  const bool toLow = last->isSide ? goingDown : goingLeft;
  if (toHigh) return {high};
  if (toLow) return {low};
  return {low, high};
}

FenceController* DragDirCreate::WallAt(platform::Vec2 centre) const {
  const Manager& m = *Manager::instance;
  if (!m.allFences) return nullptr;
  for (const auto& ref : *m.allFences) {
    FenceController* f = ref.get();
    if (f && glm::distance(Flat(f->object().position()), centre) < 1e-3f) return f;
  }
  return nullptr;
}

}  // namespace fenceline
