/*
 * Shows, hides and raises one wall position by switching its model, touch trigger and highlights.
 * FenceSelected is the step that spends the position: it starts the staggered rise, then an
 * interior wall joins the trail shared through Manager, while a border wall takes its material and
 * stops there. The other methods change visibility alone and leave fenceUsed and the trail as they
 * are.
 */
#include "board/FenceController.h"

#include "audio/Sounds.h"
#include "board/SmallFence.h"
#include "platform/Object.h"
#include "state/Manager.h"

namespace fenceline {

void FenceController::FenceSelected(std::string direction) {
  // Each segment rises relative to where it stands, so a second run would lift a standing wall
  // another 0.8. Selecting a used wall therefore skips the rise.
  if (!fenceUsed) {
    StartRoutine(SmallFenceRout(direction));
    if (dustPs) dustPs->Play();
  }
  fenceUsed = true;
  platform::SetActive(fence, true);
  platform::SetActive(trigger, true);
  platform::SetActive(highlighter, true);

  if (isBorder) {
    for (auto& mr : smallFencesMrs) {
      if (mr) mr->material = borderMat;
    }
    platform::SetActive(highlighter, false);
    return;  // border walls stay out of the trail and make no sound
  }

  PlayGameSound("AddFence");
  Manager& m = *Manager::instance;
  if (!m.lastFences) m.lastFences = NewList<FenceController>();
  auto& trail = *m.lastFences;
  // A fourth wall pushes out the oldest: A, B, C become B, C and this one, and A loses its glow.
  if (m.currentFence && trail.size() >= 3) {
    if (FenceController* oldest = trail.front().get()) oldest->UnHighLight();
    trail.erase(trail.begin());
  }
  trail.emplace_back(this);
  m.currentFence = this;
}

platform::Routine FenceController::SmallFenceRout(std::string direction) {
  // Copy the segment list: the routine outlives this call.
  std::vector<platform::Ref<SmallFence>> order = smallFences;
  if (direction != "Up") order.assign(smallFences.rbegin(), smallFences.rend());
  const bool border = isBorder;
  for (auto& seg : order) {
    if (SmallFence* s = seg.get()) s->ShowWall(border);
    co_await platform::Wait{0.01f};
  }
}

void FenceController::Clear() {
  platform::SetActive(fence, false);
  platform::SetActive(trigger, true);
  platform::SetActive(highlighter, true);
}

void FenceController::UnHighLight() { platform::SetActive(highlighter, false); }

void FenceController::ShowFencesReady(bool en) {
  if (fenceUsed) return;
  platform::SetActive(fence, false);
  if (!en) platform::SetActive(trigger, true);
  platform::SetActive(highlighter, true);
}

void FenceController::ShowFencesReadyHidden() { platform::SetActive(trigger, true); }

void FenceController::ShowFencesInitial() {
  platform::SetActive(fence, true);
  platform::SetActive(trigger, true);
  platform::SetActive(highlighter, true);
}

void FenceController::HideFencesPoses() { platform::SetActive(trigger, false); }

void FenceController::HideNewHigh() { platform::SetActive(newHigh, false); }

}  // namespace fenceline
