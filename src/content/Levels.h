#pragma once
// The four level templates, one per board, in board order.
#include <vector>

#include "platform/Scene.h"

namespace fenceline::content {

std::vector<platform::Template> LevelTemplates();

}  // namespace fenceline::content
