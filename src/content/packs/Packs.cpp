/*
 * Finds packs by name in one fixed table and builds each on first request. Both functions read
 * that table, so a listed name can always be looked up.
 */
#include "content/packs/Packs.h"

#include <memory>

#include "content/packs/PathsPack.h"
#include "content/packs/TurnsPack.h"
#include "content/packs/WalkersPack.h"
#include "content/packs/WallsPack.h"

namespace fenceline::content {

namespace {

struct Entry {
  const char* name;
  Pack (*make)();
};

// One line a pack; the first is the default game.
constexpr Entry kPacks[] = {
    {"walls", WallsPack},
    {"walkers", WalkersPack},
    {"turns", TurnsPack},
    {"paths", PathsPack},
};

}  // namespace

const Pack* FindPack(std::string_view name) {
  // Slot i belongs to kPacks[i]. The vector is never resized and owns each pack by pointer, so
  // returned addresses stay valid.
  static std::vector<std::unique_ptr<Pack>> built(std::size(kPacks));
  for (std::size_t i = 0; i < std::size(kPacks); ++i) {
    if (name != kPacks[i].name) continue;
    if (!built[i]) built[i] = std::make_unique<Pack>(kPacks[i].make());
    return built[i].get();
  }
  return nullptr;
}

std::vector<std::string> PackNames() {
  std::vector<std::string> names;
  for (const Entry& e : kPacks) names.emplace_back(e.name);
  return names;
}

}  // namespace fenceline::content
