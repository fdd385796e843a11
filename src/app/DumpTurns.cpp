/*
 * Adds the pad figures and the enemy to the record. Figures are found through their active motion
 * components, whereas the enemy comes from the Manager, so either part can be empty without the
 * other. A column and row of -1 mean that no current cell is set.
 */
#include "app/DumpTurns.h"

#include <cmath>

#include "board/MovePadController.h"
#include "figures/EnemyController.h"
#include "figures/PadFigureMotion.h"
#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// None leaves the switch for the shared return, which also covers a value outside the listed
// steps.
const char* StepName(EnemyController::Step s) {
  switch (s) {
    case EnemyController::Step::Lit:
      return "lit";
    case EnemyController::Step::Hidden:
      return "hidden";
    case EnemyController::Step::PathShown:
      return "path";
    case EnemyController::Step::Walking:
      return "walk";
    case EnemyController::Step::None:
      break;
  }
  return "none";
}

}  // namespace

void DumpTurns(nlohmann::ordered_json& j, platform::Scene& scene) {
  auto figures = nlohmann::ordered_json::array();
  scene.ForEachActive<PadFigureMotion>([&figures](PadFigureMotion& motion) {
    const People* p = motion.person.get();
    // A motion without a person is skipped without a placeholder, so an index in this array does
    // not identify a figure.
    if (!p) return;
    const MovePadController* cell = p->currentCell.get();
    const platform::Vec3 at = p->object().position();
    figures.push_back({{"tag", p->object().tag},
                       {"c", cell ? cell->c : -1},
                       {"r", cell ? cell->r : -1},
                       {"x", Round3(at.x)},
                       {"z", Round3(at.z)},
                       {"moving", p->moveStarted},
                       {"walking", p->pathFinderStarted},
                       {"anim", p->charAnimator ? p->charAnimator->state() : std::string()}});
  });
  j["padFigures"] = figures;
  const Manager* m = Manager::instance.get();
  const EnemyController* enemy = m ? m->enemyController.get() : nullptr;
  // The key is still written as null, so readers can tell a missing enemy from one whose step is
  // "none".
  if (!enemy) {
    j["enemy"] = nullptr;
    return;
  }
  const MovePadController* cell = enemy->currentCell.get();
  j["enemy"] = {{"c", cell ? cell->c : -1}, {"r", cell ? cell->r : -1}, {"step", StepName(enemy->step)}};
}

}  // namespace fenceline
