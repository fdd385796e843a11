#pragma once
// The board part of a DUMP record: "booms", "trail", "pads" and "fences".
#include <nlohmann/json.hpp>

namespace fenceline {

void DumpBoard(nlohmann::ordered_json& j);

}  // namespace fenceline
