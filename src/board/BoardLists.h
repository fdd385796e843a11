#pragma once
// Small walks over the shared board lists that several steps of the turn
// mode take.
#include <vector>

#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "state/Lists.h"
#include "state/Manager.h"

namespace fenceline {

// Every pad of the list back to its normal look, touchable.
inline void ResetPads(const RefList<MovePadController>& pads) {
  for (const auto& ref : pads) {
    if (MovePadController* pad = ref.get()) pad->Reset();
  }
}

inline void ResetPads(const std::vector<RefList<MovePadController>>& lists) {
  for (const auto& list : lists) ResetPads(list);
}

// `f` on every wall position of the board in play.
template <class F>
void ForEachWallPosition(F&& f) {
  auto list = Manager::instance->allFences;  // held: a call may replace the shared list
  if (!list) return;
  for (auto& ref : *list) {
    if (FenceController* w = ref.get()) f(*w);
  }
}

}  // namespace fenceline
