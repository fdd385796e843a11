#include "figures/People.h"

namespace fenceline {

void People::StartPlayer(const RefList<platform::Object>& /*targets*/) {}
void People::StopPlayers() {}
void People::ResetPlayers() {}

}  // namespace fenceline
