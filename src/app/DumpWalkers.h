#pragma once
// The walker part of a DUMP record: "pack", "levelName", "walkers", "rows",
// "cells" and "button".
#include <nlohmann/json.hpp>

namespace fenceline {

class Session;

void DumpWalkers(nlohmann::ordered_json& j, Session& session);

}  // namespace fenceline
