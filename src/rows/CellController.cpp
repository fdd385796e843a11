/*
 * Opens a hole in a floor cell by hiding its mesh and disabling its solid body, and closes it
 * again on Reset.
 */
#include "rows/CellController.h"

#include "audio/Sounds.h"
#include "platform/Object.h"

namespace fenceline {

void CellController::FallFirst() {
  PlayGameSoundOneShot("CellBreak");
  if (meshRenderer) meshRenderer->SetEnabled(false);
  fallSeq = 1;
  if (breakPs) breakPs->Play();
  if (floorBody) floorBody->SetEnabled(false);
  if (cracks) cracks->SetActive(true);
}

void CellController::FallSecond() {}

// Each line sets the intact state outright, so callers need not check fallSeq.
void CellController::Reset() {
  fallSeq = 0;
  if (meshRenderer) meshRenderer->SetEnabled(true);
  if (floorBody) floorBody->SetEnabled(true);
  if (cracks) cracks->SetActive(false);
}

}  // namespace fenceline
