#pragma once
// The turn-mode part of a DUMP record: "padFigures" and "enemy".
#include <nlohmann/json.hpp>

namespace platform {
class Scene;
}

namespace fenceline {

void DumpTurns(nlohmann::ordered_json& j, platform::Scene& scene);

}  // namespace fenceline
