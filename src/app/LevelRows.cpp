/*
 * Gathers the rows a press can flip, the level's own list first and then the active side rows
 * beneath its object, and works out where on screen to press each.
 */
#include "app/LevelRows.h"

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/LevelCont.h"
#include "rows/RowController.h"
#include "rows/SideRow.h"

namespace fenceline {

namespace {

std::optional<platform::Vec2> TapOf(const platform::Scene& scene, platform::Object* handle) {
  platform::Object* point = handle ? handle->FindChild("TapPoint") : nullptr;
  const platform::Camera* cam = scene.mainCamera();
  if (!point || !cam) return std::nullopt;
  const platform::Vec3 s = cam->WorldToScreenPoint(point->position());
  return platform::Vec2{s.x, s.y};
}

}  // namespace

std::vector<LevelRow> RowsOf(platform::Scene& scene, LevelCont& content) {
  std::vector<LevelRow> rows;
  for (const auto& ref : content.rowConts) {
    RowController* row = ref.get();
    if (!row) continue;
    platform::Object& o = row->object();
    // A row without children passes null, which TapOf turns into an empty tap; the row is still
    // listed.
    rows.push_back({&o, false, row->flipped, TapOf(scene, o.childCount() > 0 ? &o.GetChild(0) : nullptr)});
  }
  platform::Object& root = content.object();
  scene.ForEachActive<SideRow>([&](SideRow& side) {
    // The search covers the scene, not just this level, so side rows outside the level's object
    // are skipped.
    if (!side.object().IsChildOf(root)) return;
    rows.push_back({&side.object(), true, side.flipped, TapOf(scene, side.tab.get())});
  });
  return rows;
}

}  // namespace fenceline
