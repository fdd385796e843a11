#pragma once
// A breakable floor cell: the first figure to step on it breaks it and goes
// on; the next one falls through the hole (trigger rules of the figures).
#include <cstdint>

#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Render.h"

namespace platform {
class Object;
}

namespace fenceline {

class CellController : public platform::Component {
 public:
  platform::Ref<platform::ParticleEffect> breakPs;     // set in the level content
  platform::Ref<platform::MeshRenderer> meshRenderer;  // the visible floor, hidden while broken
  std::int32_t fallSeq = 0;                            // 0 intact, 1 broken
  // Scene settings of our own: the floor's solid body, which leaves the
  // world while the cell is broken so that a freed figure falls through,
  // and the cracked rim shown around the hole.
  platform::Ref<platform::Collider> floorBody;
  platform::Ref<platform::Object> cracks;

  void FallFirst();
  void FallSecond();
  void Reset();
};

}  // namespace fenceline
