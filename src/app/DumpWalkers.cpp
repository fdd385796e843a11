/*
 * Adds the level's name, its walkers, rows and cells, and the start button to the record. The path
 * runs from the GameManager object through its level logic to the current content, and the three
 * arrays are filled only from that content. With no content they are written empty and the name is
 * null, while the pack name and the button do not depend on it.
 */
#include "app/DumpWalkers.h"

#include <cmath>
#include <string>

#include "app/LevelRows.h"
#include "app/Session.h"
#include "content/packs/Packs.h"
#include "figures/People.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "round/PplCont.h"
#include "rows/CellController.h"
#include "rows/RowController.h"
#include "rows/SideRow.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// Up and Down run along z, since the board lies in the x-z plane. A zero or diagonal direction has
// no name and gives "None".
const char* DirName(platform::Vec3 d) {
  if (d == platform::Vec3(1, 0, 0)) return "Right";
  if (d == platform::Vec3(-1, 0, 0)) return "Left";
  if (d == platform::Vec3(0, 0, 1)) return "Up";
  if (d == platform::Vec3(0, 0, -1)) return "Down";
  return "None";
}

// How far a row has turned about its own axis, in degrees from 0 to 360.
double TurnAbout(const platform::Quat& q, platform::Vec3 axis) {
  // Projects the quaternion's vector part on the axis, which must have unit length. With w this
  // gives the half angle, hence the doubling: a quarter turn has along and w both near 0.707,
  // atan2 gives 45 degrees and the result is 90.
  const float along = q.x * axis.x + q.y * axis.y + q.z * axis.z;
  const double degrees = 2.0 * std::atan2(static_cast<double>(along), static_cast<double>(q.w)) * 180.0 / M_PI;
  return Round3(platform::WrapDegrees(static_cast<float>(degrees)));
}

}  // namespace

void DumpWalkers(nlohmann::ordered_json& j, Session& session) {
  platform::Scene& scene = session.scene();
  const std::string& packName = session.options().pack;
  j["pack"] = packName;
  platform::Object* gmObj = scene.Find("GameManager");
  GameManager* gm = gmObj ? gmObj->GetComponent<GameManager>() : nullptr;
  LevelCont* content = gm && gm->levelLogic ? gm->levelLogic->levelCont.get() : nullptr;

  const content::Pack* pack = content::FindPack(packName);
  const int level = Manager::instance ? Manager::instance->level : 0;
  // The pack's own name for the level wins; an unknown pack or a level outside its list falls back
  // on the content object's name.
  if (!content) {
    j["levelName"] = nullptr;
  } else if (pack && level >= 0 && static_cast<std::size_t>(level) < pack->levelNames.size()) {
    j["levelName"] = pack->levelNames[static_cast<std::size_t>(level)];
  } else {
    j["levelName"] = content->object().name;
  }

  auto walkers = nlohmann::ordered_json::array();
  auto rows = nlohmann::ordered_json::array();
  auto cells = nlohmann::ordered_json::array();
  if (content) {
    for (const auto& group : content->pplConts) {
      // Empty groups and people are skipped, not dumped as null, so walker indices can shift when
      // one goes.
      if (!group) continue;
      for (const auto& ref : group->people) {
        const People* p = ref.get();
        if (!p) continue;
        const platform::Vec3 at = p->object().position();
        walkers.push_back({{"x", Round3(at.x)},
                           {"z", Round3(at.z)},
                           {"tag", p->object().tag},
                           {"moving", p->moveStarted},
                           {"failed", p->failedPerson},
                           {"hasHit", p->hasHit},
                           {"dir", DirName(p->currentDir)},
                           {"anim", p->charAnimator ? p->charAnimator->state() : std::string()}});
      }
    }
    for (const LevelRow& row : RowsOf(scene, *content)) {
      // Side rows are measured about x in their parent's frame, the others about z in world space.
      const double angle =
          row.side ? TurnAbout(row.object->localRotation, {1, 0, 0}) : TurnAbout(row.object->rotation(), {0, 0, 1});
      // Stays null for a row that has no tap point; otherwise it becomes a pair of whole pixels.
      nlohmann::ordered_json tap = nullptr;
      if (row.tap) tap = {std::lround(row.tap->x), std::lround(row.tap->y)};
      rows.push_back({{"side", row.side}, {"flipped", row.flipped}, {"angle", angle}, {"tap", tap}});
    }
    platform::Object& root = content->object();
    scene.ForEachObject([&](platform::Object& o) {
      // The child count test must stay: the tag below is read from the second child, which a cell
      // with fewer children lacks.
      if (o.name != "Cell" || !o.IsChildOf(root) || o.childCount() < 2) return;
      const platform::Vec3 at = o.position();
      const CellController* breakable = o.GetComponent<CellController>();
      // A cell without a CellController is never reported as broken.
      cells.push_back({{"x", Round3(at.x)},
                       {"z", Round3(at.z)},
                       {"tag", o.GetChild(1).tag},
                       {"broken", breakable != nullptr && breakable->fallSeq == 1}});
    });
  }
  j["walkers"] = walkers;
  j["rows"] = rows;
  j["cells"] = cells;

  // Without a start button this stays an empty object. "shown" and "interactable" are separate
  // because a visible button may still refuse presses.
  nlohmann::ordered_json button = nlohmann::ordered_json::object();
  if (gm && gm->startActionButton) {
    const platform::Button& b = *gm->startActionButton;
    const platform::Vec3 at = b.object().position();
    button["shown"] = b.object().activeInHierarchy();
    button["interactable"] = b.interactable;
    button["tap"] = {std::lround(at.x), std::lround(at.y)};
  }
  j["button"] = button;
}

}  // namespace fenceline
