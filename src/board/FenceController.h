#pragma once
// A wall position on one pad edge: its wall model of rising segments, the
// touch trigger a swipe selects it through, and its highlights. Raising an
// interior wall puts it into the trail of the three latest walls.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"
#include "platform/Routine.h"

namespace fenceline {

class SmallFence;

class FenceController : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Material borderMat;
  platform::Ref<platform::Object> fence;    // the wall model
  platform::Ref<platform::Object> trigger;  // "FenceHit", a direct child
  platform::Ref<platform::Object> highlighter;
  platform::Ref<platform::Object> newHigh;
  std::vector<platform::Ref<SmallFence>> smallFences;  // rise order for "Up"
  std::vector<platform::Ref<platform::MeshRenderer>> smallFencesMrs;
  platform::Ref<platform::ParticleEffect> dustPs;  // look only: the dust a rising wall throws up

  // ---- State ----
  bool fenceUsed = false;
  bool isSide = false;    // runs along z, between columns
  bool isBorder = false;  // on the outer edge

  // Raises and selects the wall. "Up" raises the segments in list order,
  // any other direction in reverse.
  void FenceSelected(std::string direction);
  void Clear();
  void UnHighLight();
  void ShowFencesReady(bool en);
  void ShowFencesReadyHidden();
  void ShowFencesInitial();
  void HideFencesPoses();
  void HideNewHigh();

 private:
  platform::Routine SmallFenceRout(std::string direction);
};

}  // namespace fenceline
