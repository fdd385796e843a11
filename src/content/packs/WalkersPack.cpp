#include "content/packs/WalkersPack.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "content/CameraFraming.h"
#include "content/WalkerTemplates.h"
#include "figures/People.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Ui.h"
#include "round/LevelCont.h"
#include "round/PplCont.h"
#include "round/WalkClock.h"
#include "rows/ArrowController.h"
#include "rows/FlipControl.h"
#include "rows/RowController.h"
#include "rows/SideRow.h"

namespace fenceline::content {

namespace {

using platform::Object;
using platform::Scene;
using platform::Vec3;

// ---- The levels, easy to hard ----

const std::vector<WalkerLevel> kLevels = {
    {"First flip",
     8,
     {"     ",  //
      " E   ",  //
      " .   ",  //
      " .   ",  //
      " .   ",  //
      ".X.^ ",  //
      "     "},
     {{-2, -1, 1}},
     {},
     {{-2, -2, "Right", 1}}},
    {"About turn",
     8,
     {"     ",  //
      "     ",  //
      "  .  ",  //
      "E.>. ",  //
      "  .  ",  //
      "  .  ",  //
      "..^  "},
     {},
     {{0, -1, 1}},
     {{-2, -3, "Right", 1}}},
    {"Thin ice",
     10,
     {"     ",  //
      "  E  ",  //
      "  .  ",  //
      "  .  ",  //
      "  B. ",  //
      "  .  ",  //
      "..^  "},
     {{-1, 0, 1}},
     {},
     {{-2, -3, "Right", 2}}},
    {"Two lanes",
     10,
     {"     ",  //
      "     ",  //
      "   . ",  //
      " >E^.",  //
      " ... ",  //
      " .^< ",  //
      ".X^  "},
     {{-3, -1, 0, true}},
     {{1, -1, 1}},
     {{-2, -3, "Right", 1}, {2, 0, "Left", 1}}},
    {"Crossing",
     10,
     {"     ",  //
      "     ",  //
      "  .  ",  //
      "EX>. ",  //
      "  B  ",  //
      "..^  ",  //
      "     "},
     {{0, -1, 1}},
     {{0, -1, 1}},
     {{-2, -2, "Right", 2}}},
    {"Round and round",
     12,
     {" v.<.",  //
      ".X . ",  //
      " >.^E",  //
      "   ..",  //
      " v.<^",  //
      " . . ",  //
      ".>.^ "},
     {{2, -2, -1}},
     {{1, -2, 0}},
     {{-2, -3, "Right", 1}, {2, 3, "Left", 1}}},
};

constexpr int kMinX = -2, kMaxX = 2, kMinZ = -3, kMaxZ = 3;
// Colour ids of the groups, in order: every group its own colour and mark.
constexpr int kGroupColours[] = {0, 2, 3, 1};

constexpr float kScreenW = 540.0f;
constexpr float kScreenH = 960.0f;
constexpr platform::Vec4 kInk{0.13f, 0.16f, 0.22f, 1.0f};
// Where a level shows: the width of the screen less a margin, between the
// GO button below and the clock and the prompt above.
constexpr platform::Vec2 kViewLo{22.0f, 150.0f};
constexpr platform::Vec2 kViewHi{kScreenW - 22.0f, 780.0f};
// How high above the floor a level reaches: a walker's head, the spikes.
constexpr float kLevelTop = kWalkerY + kWalkerHeight * 0.5f;

char At(const WalkerLevel& level, int x, int z) {
  if (x < kMinX || x > kMaxX || z < kMinZ || z > kMaxZ) return ' ';
  const char* line = level.map[static_cast<std::size_t>(kMaxZ - z)];
  return line[x - kMinX];
}

CellKind KindOf(char c, const WalkerLevel& level, int x, int z) {
  switch (c) {
    case '.':
      return CellKind::Plain;
    case '^':
      return CellKind::ArrowUp;
    case 'v':
      return CellKind::ArrowDown;
    case '>':
      return CellKind::ArrowRight;
    case '<':
      return CellKind::ArrowLeft;
    case 'X':
      return CellKind::Spike;
    case 'B':
      return CellKind::Breakable;
    case 'E':
      return CellKind::End;
    case 'O':
      return CellKind::Void;
    default:
      throw std::invalid_argument("walker level \"" + level.name + "\": no cell at (" + std::to_string(x) + ", " +
                                  std::to_string(z) + ") for a row");
  }
}

void Check(bool ok, const WalkerLevel& level, const std::string& what) {
  if (!ok) throw std::invalid_argument("walker level \"" + level.name + "\": " + what);
}

platform::Text& AddLabel(Scene& s, Object& parent, const char* name, platform::Vec2 at, platform::Vec2 size,
                         platform::Text::Align align) {
  Object& o = s.CreateObject(name, &parent);
  o.localPosition = {at.x, at.y, 0.0f};
  auto& t = o.AddComponent<platform::Text>();
  t.fontSize = 28.0f;
  t.color = kInk;
  t.size = size;
  t.align = align;
  t.sortOrder = 10;
  return t;
}

}  // namespace

const std::vector<WalkerLevel>& WalkerLevels() { return kLevels; }

Object& BuildWalkerLevel(Scene& scene, const WalkerLevel& level, int index) {
  using Cell = std::pair<int, int>;
  Object& root = scene.CreateObject("Walkers" + std::to_string(index));
  auto& content = root.AddComponent<LevelCont>();
  root.AddComponent<FlipControl>();

  // Which grid points turn with a row or a side row.
  std::map<Cell, Object*> built;
  std::map<Cell, int> inRow;
  for (std::size_t r = 0; r < level.rows.size(); ++r) {
    const WalkerLevel::Row& row = level.rows[r];
    Check(row.x0 <= row.x1, level, "a row runs from its lower x");
    for (int x = row.x0; x <= row.x1; ++x) {
      Check(inRow.emplace(Cell{x, row.z}, static_cast<int>(r)).second, level, "two rows share a cell");
    }
  }

  // ---- Rows ----
  for (const WalkerLevel::Row& laid : level.rows) {
    const int length = laid.x1 - laid.x0 + 1;
    const float pivot = static_cast<float>(laid.x0 + laid.x1) * 0.5f;
    Object& rowObject = scene.CreateObject("Row", &root);
    rowObject.localPosition = {pivot * kCellPitch, 0.0f, static_cast<float>(laid.z) * kCellPitch};
    BuildHandle(scene, rowObject, length, CellSet::Row);
    for (int x = laid.x0; x <= laid.x1; ++x) {
      // A preset row is built the other way round: its turn at creation
      // brings each cell to where the map shows it.
      float dx = static_cast<float>(x) - pivot;
      if (laid.flipped) dx = -dx;
      Object& cell = BuildCell(scene, rowObject, {dx * kCellPitch, 0.0f, 0.0f},
                               KindOf(At(level, x, laid.z), level, x, laid.z), CellSet::Row);
      // Its arrows start in the look of the face that is up.
      if (auto* arrow = cell.GetComponent<ArrowController>(); arrow && laid.flipped && arrow->baseMr) {
        arrow->baseMr->material = arrow->mat1;
      }
      built[{x, laid.z}] = &cell;
    }
    auto& row = rowObject.AddComponent<RowController>();
    row.flipped = laid.flipped;
    content.rowConts.emplace_back(row);
  }

  // ---- Side rows ----
  std::map<Cell, bool> inSide;
  for (const WalkerLevel::SideRow& laid : level.sideRows) {
    Check(laid.z0 <= laid.z1, level, "a side row runs from its lower z");
    const int length = laid.z1 - laid.z0 + 1;
    const float pivot = static_cast<float>(laid.z0 + laid.z1) * 0.5f;
    Object& sideObject = scene.CreateObject("SideRow", &root);
    sideObject.localPosition = {static_cast<float>(laid.x) * kCellPitch, 0.0f, pivot * kCellPitch};
    auto& side = sideObject.AddComponent<SideRow>();
    side.tab = BuildHandle(scene, sideObject, length, CellSet::SideRow);
    for (int z = laid.z0; z <= laid.z1; ++z) {
      Check(inSide.emplace(Cell{laid.x, z}, true).second, level, "two side rows share a cell");
      Object* cell = nullptr;
      if (auto it = inRow.find({laid.x, z}); it != inRow.end()) {
        // Shared cells stay where both turns leave them: at both centres.
        const WalkerLevel::Row& row = level.rows[static_cast<std::size_t>(it->second)];
        Check(2 * laid.x == row.x0 + row.x1 && 2 * z == laid.z0 + laid.z1, level,
              "a row and a side row share a cell that is not the centre of both");
        cell = built.at({laid.x, z});
      } else {
        cell = &BuildCell(scene, sideObject, {0.0f, 0.0f, (static_cast<float>(z) - pivot) * kCellPitch},
                          KindOf(At(level, laid.x, z), level, laid.x, z), CellSet::SideRow);
        built[{laid.x, z}] = cell;
      }
      side.cells.emplace_back(cell);
    }
    Check(length > 1 || inRow.find({laid.x, laid.z0}) == inRow.end(), level,
          "a one-cell side row on a row cannot be pressed");
  }

  // ---- The fixed floor, the end and the fall areas around it ----
  // The floor hangs in the sky: through a hole, or off its edge, there
  // is nothing but the sky below.
  Object& floor = scene.CreateObject("Floor", &root);
  for (int z = kMinZ - 1; z <= kMaxZ + 1; ++z) {
    for (int x = kMinX - 1; x <= kMaxX + 1; ++x) {
      if (built.count({x, z})) continue;
      const char c = At(level, x, z);
      const Vec3 at{static_cast<float>(x) * kCellPitch, 0.0f, static_cast<float>(z) * kCellPitch};
      if (c == ' ' || c == 'O') {
        BuildFallArea(scene, floor, at);
        continue;
      }
      Object& cell = BuildCell(scene, floor, at, KindOf(c, level, x, z), CellSet::Fixed);
      if (c == 'E') content.targets.emplace_back(cell);
    }
  }
  Check(!content.targets.empty(), level, "no end");

  // ---- Walkers ----
  for (std::size_t g = 0; g < level.groups.size(); ++g) {
    const WalkerLevel::Group& laid = level.groups[g];
    Check(At(level, laid.x, laid.z) == '.' && !built.count({laid.x, laid.z}), level,
          "walkers start on a plain cell of the fixed floor");
    Check(laid.count >= 1 && laid.count <= 3, level, "a group has one to three walkers");
    const float ahead = std::string(laid.startDir) == "Left" ? -1.0f : 1.0f;
    auto& group = scene.CreateObject("Group" + std::to_string(g), &root).AddComponent<PplCont>();
    for (int i = 0; i < laid.count; ++i) {
      // In a queue on the start cell, the first in front, 0.3 apart.
      const float offset = (static_cast<float>(laid.count - 1) * 0.5f - static_cast<float>(i)) * 0.3f;
      const Vec3 at{static_cast<float>(laid.x) * kCellPitch + ahead * offset, kWalkerY,
                    static_cast<float>(laid.z) * kCellPitch};
      People& walker = BuildWalker(scene, group.object(), at, kGroupColours[g % 4], laid.startDir);
      walker.firstPerson = i == 0;  // the group's first walker sounds its arrows, not the rest
      group.people.emplace_back(walker);
    }
    content.pplConts.emplace_back(group);
  }

  // ---- The name and the clock, across the top ----
  // The name on the top line, left; the clock right, under the
  // first-rounds prompt.
  auto& name =
      AddLabel(scene, root, "LevelName", {170.0f, kScreenH - 36.0f}, {300.0f, 40.0f}, platform::Text::Align::Left);
  name.text = std::to_string(index + 1) + ". " + level.name;
  auto& clock = root.AddComponent<WalkClock>();
  clock.seconds = level.seconds;
  clock.label = AddLabel(scene, root, "WalkClock", {kScreenW - 120.0f, kScreenH - 146.0f}, {200.0f, 40.0f},
                         platform::Text::Align::Right);
  content.walkClock = clock;

  // ---- The camera, on the level's cells ----
  // Every level fills the screen's width however few its cells: the
  // camera moves in on them, keeping its tilt.
  if (platform::Camera* camera = scene.mainCamera()) {
    Vec3 lo{1e9f}, hi{-1e9f};
    for (int z = kMinZ; z <= kMaxZ; ++z) {
      for (int x = kMinX; x <= kMaxX; ++x) {
        if (At(level, x, z) == ' ') continue;
        const Vec3 at{static_cast<float>(x) * kCellPitch, 0.0f, static_cast<float>(z) * kCellPitch};
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
      }
    }
    const Vec3 half{kCellSize * 0.5f, 0.0f, kCellSize * 0.5f};
    FrameBox(*camera, lo - half - Vec3(0.0f, kSlabThickness * 0.5f, 0.0f), hi + half + Vec3(0.0f, kLevelTop, 0.0f),
             kViewLo, kViewHi);
  }
  return root;
}

Pack WalkersPack() {
  Pack pack;
  pack.name = "walkers";
  for (std::size_t i = 0; i < kLevels.size(); ++i) {
    pack.levels.emplace_back([i](Scene& s) -> Object& { return BuildWalkerLevel(s, kLevels[i], static_cast<int>(i)); });
    pack.levelNames.push_back(kLevels[i].name);
  }
  // The first-rounds hand presses the first row there is, at its first cell.
  pack.handPath = [](int index) -> std::vector<Vec3> {
    const WalkerLevel& level = kLevels.at(static_cast<std::size_t>(index));
    if (!level.rows.empty()) {
      const WalkerLevel::Row& r = level.rows.front();
      return {{static_cast<float>(r.flipped ? r.x1 : r.x0) * kCellPitch, 0.0f, static_cast<float>(r.z) * kCellPitch}};
    }
    if (!level.sideRows.empty()) {
      const WalkerLevel::SideRow& r = level.sideRows.front();
      return {{static_cast<float>(r.x) * kCellPitch, 0.0f, static_cast<float>(r.z0) * kCellPitch}};
    }
    return {};
  };
  pack.prompt = "Tap a row to flip it";
  // A walker level is a floor of cells, with no pads for the tutorial.
  pack.tutorial = false;
  return pack;
}

}  // namespace fenceline::content
