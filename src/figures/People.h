#pragma once
// One small figure on the board: a crowd member released by a bomb pad, a
// walker of the level content, or the pad figure of the turn mode. Its
// contact and trigger rules decide most rounds.
#include <cstdint>
#include "platform/Component.h"
#include "state/Lists.h"

namespace platform {
class Object;
}

namespace fenceline {

class People : public platform::Component {
 public:
  std::int32_t personId = -1;

  // The walker takes its first target and starts running.
  void StartPlayer(const RefList<platform::Object>& targets);
  // The walker stops and, unless it has fallen, stands idle.
  void StopPlayers();
  // The walker goes back where and how it stood when it was created.
  void ResetPlayers();
};

}  // namespace fenceline
