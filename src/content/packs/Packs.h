#pragma once
// Every pack the game knows, by name.
#include <string>
#include <string_view>
#include <vector>

#include "content/packs/Pack.h"

namespace fenceline::content {

// The pack of that name, or null. Packs are built once and kept.
const Pack* FindPack(std::string_view name);
// The names of every pack, the default first.
std::vector<std::string> PackNames();

}  // namespace fenceline::content
