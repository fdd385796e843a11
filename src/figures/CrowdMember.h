#pragma once
// How a released crowd member looks and moves beyond its colour: on its
// first frame it puts on the hat of its colour id (so colour is never the
// only cue), starts running, and is kicked out of the bomb pad at
// `spawnSpeed` in a random direction. After every physics step its speed is
// clamped, so that no crowd can be thrown over a wall.
#include <vector>

#include "platform/Component.h"

namespace fenceline {

class People;

class CrowdMember : public platform::Component {
 public:
  // ---- Scene settings ----
  float spawnSpeed = 5.0f;
  float maxHorizontal = 6.0f;
  float maxUp = 0.5f;
  float maxDown = 3.0f;
  std::vector<platform::Ref<platform::Object>> hats;  // by colour id, hidden

  void Start() override;
};

}  // namespace fenceline
