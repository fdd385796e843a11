#pragma once
// How a released crowd member looks beyond its colour: on its first frame
// it puts on the mark of its colour id, so that colour is never the only
// cue, and starts running.
#include <vector>

#include "platform/Component.h"

namespace fenceline {

class CrowdLook : public platform::Component {
 public:
  // ---- Scene settings ----
  std::vector<platform::Ref<platform::Object>> hats;  // by colour id, hidden

  void Start() override;
};

}  // namespace fenceline
