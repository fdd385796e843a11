#pragma once
// One segment of a wall model. Raising a wall shows its segments one after
// another, each sliding 0.8 up into view.
#include "platform/Component.h"

namespace platform {
class MeshRenderer;
}

namespace fenceline {

class FenceController;

class SmallFence : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Ref<FenceController> fenceCont;
  platform::Ref<platform::MeshRenderer> mr;

  // Shows the segment and starts its rise. The border flag changes nothing:
  // border and interior segments rise alike.
  void ShowWall(bool isBorder);
  // Slides the segment 0.8 up from where it stands, in its parent's space.
  void Raise();
};

}  // namespace fenceline
