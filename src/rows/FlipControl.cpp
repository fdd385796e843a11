/*
 * Turns a screen press into at most one flip. Accepting checks the round, the start button and the
 * last object turned; FlipAt then casts a ray from the main camera, keeps the nearest row and the
 * nearest side row under its own object, flips one and reports it to the GameManager.
 */
#include "rows/FlipControl.h"

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "rows/RowController.h"
#include "rows/SideRow.h"
#include "state/Manager.h"

namespace fenceline {

void FlipControl::Start() {
  if (!gameManager) {
    if (platform::Object* gm = scene().Find("GameManager")) gameManager = gm->GetComponent<GameManager>();
  }
}

void FlipControl::OnPointerDown(const platform::PointerEvent& eventData) { FlipAt(eventData.position); }

bool FlipControl::Accepting() const {
  const Manager* m = Manager::instance.get();
  if (!m || !m->allowShot) return false;
  const GameManager* gm = gameManager.get();
  if (!gm || gm->hasFinished) return false;
  // The start button has been pressed: the walkers are off, the board is set.
  if (gm->startActionButton && !gm->startActionButton->interactable) return false;
  // Checking one object is enough, since no other flip is accepted here while its tween runs.
  // Before the first flip it is null and nothing blocks.
  const platform::Object* last = turning_.get();
  return last == nullptr || scene().tweens().CountFor(*last) == 0;
}

bool FlipControl::FlipAt(platform::Vec2 screenPoint) {
  if (!Accepting()) return false;
  const platform::Camera* cam = scene().mainCamera();
  if (!cam) return false;
  const auto hits = scene().physics().RaycastAll(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), 10000.0f);
  RowController* row = nullptr;
  SideRow* side = nullptr;
  float rowDistance = 0.0f;
  float sideDistance = 0.0f;
  for (const auto& hit : hits) {
    if (!hit.object || !hit.object->CompareTag("RowHandle")) continue;
    platform::Object* owner = hit.object->parent();
    if (!owner || !owner->IsChildOf(object())) continue;  // another level's rows are not ours
    // Distances are compared, so the order of the hits does not matter: of rows at 12 and 9, the
    // one at 9 is kept.
    if (auto* r = owner->GetComponent<RowController>(); r && (!row || hit.distance < rowDistance)) {
      row = r;
      rowDistance = hit.distance;
    } else if (auto* s = owner->GetComponent<SideRow>(); s && (!side || hit.distance < sideDistance)) {
      side = s;
      sideDistance = hit.distance;
    }
  }
  // Distance does not count between the two kinds: a row at 12 wins over a side row at 5.
  if (row) {
    row->Flip();
    turning_ = row->object();
  } else if (side) {
    side->Flip();
    turning_ = side->object();
  } else {
    return false;
  }
  // Accepting has already ruled out a null gameManager.
  gameManager->ShowButton();
  return true;
}

}  // namespace fenceline
