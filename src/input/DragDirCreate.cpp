#include "input/DragDirCreate.h"

#include <glm/geometric.hpp>

#include "audio/Sounds.h"
#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "platform/Approximately.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "state/Manager.h"
#include "tutorial/TuteManager.h"

namespace fenceline {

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
  Manager& m = *Manager::instance;
  if (!m.allowShot) return;
  m.hasStarted = true;
  moveContIs.reset();
  hasPad = false;
  pathCount = 0;
  GetPoint(eventData);
  if (gameManager) gameManager->OnPointerDown();
}

void DragDirCreate::OnDrag(const platform::PointerEvent& eventData) {
  Manager& m = *Manager::instance;
  if (!m.allowShot) return;
  const platform::Vec2 moved = eventData.position - lastPosition;
  const float len = glm::length(moved);
  const platform::Vec2 dragVector = len > 0.0f ? moved / len : platform::Vec2(0.0f);
  (void)dragVector;  // the turn mode's swipe step reads it (not on any board yet)
  lastPosition = eventData.position;
  if (m.gameType == 1) GetPoint(eventData);
}

void DragDirCreate::OnPointerUp(const platform::PointerEvent& /*eventData*/) {
  Manager& m = *Manager::instance;
  if (m.allowShot && m.hasStarted && m.showHand) scene().SetCursorVisible(true);
}

void DragDirCreate::OnEndDrag(const platform::PointerEvent& /*eventData*/) {}

// ---- Hit dispatch ----

void DragDirCreate::GetPoint(const platform::PointerEvent& eventData) {
  platform::Camera* cam = scene().mainCamera();
  if (!cam) return;
  const platform::Ray ray = cam->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
  const auto hits = scene().physics().RaycastAll(ray, 10000.0f);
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
    if (gameType == 1 && shotType == 1) {
      if (hit->CompareTag("SmallFence")) continue;
      if (hit->CompareTag("FenceHit") && parent) {
        if (auto* wall = parent->GetComponent<FenceController>()) WallStep(*wall, hit->position());
      }
    } else if (gameType == 1 && shotType == 0) {
      if (hit->CompareTag("MovePad") && parent) {
        if (auto* pad = parent->GetComponent<MovePadController>()) PathStep(*pad);
      }
    } else if (gameType == 0 && shotType == 1) {
      if (hit->CompareTag("FenceHit") && parent) {
        Log("FenceHit Hitsname");
        if (auto* wall = parent->GetComponent<FenceController>()) wall->FenceSelected("none");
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
  if (!nextCell.currentPerson && !moveContIs) return;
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

}  // namespace fenceline
