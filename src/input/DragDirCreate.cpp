#include "input/DragDirCreate.h"

#include "platform/Object.h"

namespace fenceline {

void DragDirCreate::Awake() {
  if (startPoint) origStartPointPos = startPoint->position();
}

void DragDirCreate::ResetDrag() {
  firstFence = false;
  fenceMoves = 0;
  if (startPoint) startPoint->SetPosition(origStartPointPos);
}

}  // namespace fenceline
