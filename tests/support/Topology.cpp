/*
 * Converts between grid places and world points, and answers which pads connect once walls are
 * raised. Walls enter through Raise, directly or read off a built board by FromBoard; StepsFrom
 * searches outward over the open edges, Regions repeats that search until each pad has an id, and
 * Mixed compares bomb colours within those ids.
 */
#include "support/Topology.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "board/FenceController.h"
#include "platform/Object.h"

namespace fenceline::testing {

namespace {
// Pad centres are 1.3 apart and walls sit half of that, 0.65, to the low side. An index one past
// the last pad gives the far border: r = 4 puts a side wall at 3.25 - 0.65 = 2.6.
float PadX(int r) { return -1.95f + 1.3f * static_cast<float>(r); }
float PadZ(int c) { return -4.0f + 1.3f * static_cast<float>(c); }
}  // namespace

platform::Vec3 WallPlace::centre() const {
  return side ? platform::Vec3{PadX(r) - 0.65f, 0.6f, PadZ(c)} : platform::Vec3{PadX(r), 0.6f, PadZ(c) - 0.65f};
}
platform::Vec3 WallPlace::touch() const { return {centre().x, 0.0f, centre().z}; }
platform::Vec3 WallPlace::endA() const {
  const platform::Vec3 m = touch();
  return side ? platform::Vec3{m.x, m.y, m.z - 0.65f} : platform::Vec3{m.x - 0.65f, m.y, m.z};
}
platform::Vec3 WallPlace::endB() const {
  const platform::Vec3 m = touch();
  return side ? platform::Vec3{m.x, m.y, m.z + 0.65f} : platform::Vec3{m.x + 0.65f, m.y, m.z};
}
std::string WallPlace::name() const { return fmt::format("{}({},{})", side ? "Side" : "Top", c, r); }

Topology Topology::FromBoard(const RefList<FenceController>& fences) {
  Topology t;
  for (const auto& ref : fences) {
    const FenceController* f = ref.get();
    if (!f || !f->fenceUsed) continue;
    const platform::Vec3 p = f->object().position();
    if (f->isSide) {
      const int c = static_cast<int>(std::lround((p.z + 4.0f) / 1.3f));
      // Inverts centre(): the half pad is added back before dividing, and rounding absorbs float
      // error. A side wall at x = -1.3 gives 1.3 / 1.3, so r = 1.
      const int r = static_cast<int>(std::lround((p.x + 0.65f + 1.95f) / 1.3f));
      t.Raise(Side(c, r));
    } else {
      const int c = static_cast<int>(std::lround((p.z + 0.65f + 4.0f) / 1.3f));
      const int r = static_cast<int>(std::lround((p.x + 1.95f) / 1.3f));
      t.Raise(Top(c, r));
    }
  }
  return t;
}

void Topology::Raise(const WallPlace& w) {
  if (w.side)
    sideBlocked_[w.c][w.r] = true;
  else
    topBlocked_[w.c][w.r] = true;
}

std::array<int, 28> Topology::Regions() const {
  std::array<int, 28> region;
  region.fill(-1);
  int next = 0;
  for (int start = 0; start < 28; ++start) {
    // Already claimed by an earlier search. Ids therefore count up in order of each region's
    // lowest pad, and pad 0 is in region 0.
    if (region[start] >= 0) continue;
    const auto steps = StepsFrom(start);
    for (int p = 0; p < 28; ++p) {
      if (steps[p] >= 0) region[p] = next;
    }
    ++next;
  }
  return region;
}

std::array<int, 28> Topology::StepsFrom(int pad) const {
  std::array<int, 28> steps;
  steps.fill(-1);
  std::vector<int> frontier{pad};
  steps[pad] = 0;
  // The vector is a queue that grows while it is walked, hence the index instead of an iterator.
  // First in, first out makes the first visit to a pad the shortest one.
  for (std::size_t i = 0; i < frontier.size(); ++i) {
    const int p = frontier[i];
    const int c = p / 4, r = p % 4;
    auto visit = [&](int cc, int rr, bool blocked) {
      if (blocked || cc < 0 || cc > 6 || rr < 0 || rr > 3 || steps[4 * cc + rr] >= 0) return;
      steps[4 * cc + rr] = steps[p] + 1;
      frontier.push_back(4 * cc + rr);
    };
    // An edge is stored with the pad on its high side, so stepping up tests the next pad's wall
    // and stepping down tests this pad's own.
    visit(c + 1, r, c + 1 <= 6 && topBlocked_[c + 1][r]);
    visit(c - 1, r, topBlocked_[c][r]);
    visit(c, r + 1, r + 1 <= 3 && sideBlocked_[c][r + 1]);
    visit(c, r - 1, sideBlocked_[c][r]);
  }
  return steps;
}

bool Topology::Mixed(const std::vector<GameBoard::Bomb>& bombs) const {
  const auto region = Regions();
  std::map<int, int> colourOf;
  for (const auto& b : bombs) {
    const int g = region[4 * b.c + b.r];
    // emplace leaves an existing entry alone, so later bombs are compared with the region's first
    // colour.
    auto [it, fresh] = colourOf.emplace(g, b.colour);
    if (!fresh && it->second != b.colour) return true;
  }
  return false;
}

int Topology::PadAt(platform::Vec3 world) {
  // Rounds to the nearest pad centre: x = 2.0, z = -3.0 gives r = 3, c = 1, which is pad 7.
  const int c = static_cast<int>(std::lround((world.z + 4.0f) / 1.3f));
  const int r = static_cast<int>(std::lround((world.x + 1.95f) / 1.3f));
  if (c < 0 || c > 6 || r < 0 || r > 3) return -1;
  if (std::fabs(world.x) > 2.6f || world.z < -4.65f || world.z > 4.45f) return -1;
  return 4 * c + r;
}

}  // namespace fenceline::testing
