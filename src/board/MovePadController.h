#pragma once
// LOCAL PLACEHOLDER - replaced by the board branch. Not committed.
#include "platform/Component.h"
namespace platform { class Object; }
namespace fenceline {
class MovePadController : public platform::Component {
 public:
  platform::Ref<platform::Object> gotoPos;
  void PathShow(int, bool) {}
  void PathShowHighLight(int, bool) {}
  void Reset() {}
};
}  // namespace fenceline
