#pragma once
// The DUMP record of the headless runner: the observable state of the game
// as one JSON object.

#include <nlohmann/json.hpp>

namespace fenceline {

class Session;

nlohmann::ordered_json DumpState(Session& session);

}  // namespace fenceline
