/*
 * Reads the shared board lists of the Manager into four arrays and adds them to the record. Each
 * array is filled in list order, and trail entries are indices into the fences array, which is why
 * empty slots must be kept. The arrays are written at the end whatever was found, so the four keys
 * exist even without a Manager.
 */
#include "app/DumpBoard.h"

#include <cmath>

#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

// Widens to double before scaling, so 0.12f, which is about 0.119999997, dumps as 0.12.
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// A missing object counts as hidden.
bool Shown(const platform::Ref<platform::Object>& o) { return o && o->activeInHierarchy(); }

// Where a wall position is in Manager::allFences, or -1.
int FenceIndex(const RefList<FenceController>& all, const FenceController* f) {
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == f) return static_cast<int>(i);
  }
  return -1;
}

bool RendererOn(const platform::Ref<platform::MeshRenderer>& r) { return r && r->enabled(); }

}  // namespace

// A list entry whose object is gone dumps as null, so indices stay those
// of the shared lists.
void DumpBoard(nlohmann::ordered_json& j) {
  Manager* m = Manager::instance.get();
  auto booms = nlohmann::ordered_json::array();
  auto trail = nlohmann::ordered_json::array();
  auto pads = nlohmann::ordered_json::array();
  auto fences = nlohmann::ordered_json::array();
  if (m) {
    if (m->booms) {
      for (auto& ref : *m->booms) {
        if (MovePadController* p = ref.get()) {
          // A bomb is a bare array of column, row and colour id, so the order of the three matters
          // to readers.
          booms.push_back({p->c, p->r, p->colorId});
        } else {
          booms.push_back(nullptr);
        }
      }
    }
    if (m->allCells) {
      for (auto& ref : *m->allCells) {
        MovePadController* p = ref.get();
        if (!p) {
          pads.push_back(nullptr);
          continue;
        }
        // "normal" needs both the object active and its renderer enabled, since either one alone
        // can hide the pad.
        pads.push_back({{"c", p->c},
                        {"r", p->r},
                        {"colorId", p->colorId},
                        {"normal", Shown(p->padNormal) && RendererOn(p->padNormalMr)},
                        {"selected", Shown(p->padSelected)},
                        {"proposed", Shown(p->padPreposed)},
                        {"touchable", p->boxCollider && p->boxCollider->enabled()}});
      }
    }
    if (m->allFences) {
      for (auto& ref : *m->allFences) {
        FenceController* f = ref.get();
        if (!f) {
          fences.push_back(nullptr);
          continue;
        }
        const platform::Vec3 pos = f->object().position();
        fences.push_back({{"x", Round3(pos.x)},
                          {"z", Round3(pos.z)},
                          {"isSide", f->isSide},
                          {"isBorder", f->isBorder},
                          {"used", f->fenceUsed},
                          {"fence", Shown(f->fence)},
                          {"trigger", Shown(f->trigger)},
                          {"highlighter", Shown(f->highlighter)}});
      }
      // The trail is looked up in allFences, so it stays empty when that list is missing.
      if (m->lastFences) {
        for (auto& ref : *m->lastFences) trail.push_back(FenceIndex(*m->allFences, ref.get()));
      }
    }
  }
  j["booms"] = booms;
  j["trail"] = trail;
  j["pads"] = pads;
  j["fences"] = fences;
}

}  // namespace fenceline
