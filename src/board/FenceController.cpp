#include "board/FenceController.h"

#include "board/SmallFence.h"
#include "board/Sounds.h"
#include "platform/Object.h"
#include "state/Manager.h"

namespace fenceline {

namespace {
void Show(const platform::Ref<platform::Object>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void FenceController::FenceSelected(std::string direction) {
  if (!fenceUsed) StartRoutine(SmallFenceRout(direction));
  fenceUsed = true;
  Show(fence, true);
  Show(trigger, true);
  Show(highlighter, true);

  if (isBorder) {
    for (auto& mr : smallFencesMrs) {
      if (mr) mr->material = borderMat;
    }
    Show(highlighter, false);
    return;  // border walls stay out of the trail and make no sound
  }

  PlayGameSound("AddFence");
  Manager& m = *Manager::instance;
  if (!m.lastFences) m.lastFences = NewList<FenceController>();
  auto& trail = *m.lastFences;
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
  Show(fence, false);
  Show(trigger, true);
  Show(highlighter, true);
}

void FenceController::UnHighLight() { Show(highlighter, false); }

void FenceController::ShowFencesReady(bool en) {
  if (fenceUsed) return;
  Show(fence, false);
  if (!en) Show(trigger, true);
  Show(highlighter, true);
}

void FenceController::ShowFencesReadyHidden() { Show(trigger, true); }

void FenceController::ShowFencesInitial() {
  Show(fence, true);
  Show(trigger, true);
  Show(highlighter, true);
}

void FenceController::HideFencesPoses() { Show(trigger, false); }

void FenceController::HideNewHigh() { Show(newHigh, false); }

}  // namespace fenceline
