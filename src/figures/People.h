#pragma once
// One small figure on the board: a crowd member released by a bomb pad, a
// walker of the level content, or the pad figure of the turn mode. Its
// contact and trigger rules decide most rounds.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "state/Lists.h"

namespace platform {
class Object;
class RigidBody;
}  // namespace platform

namespace fenceline {

class MovePadController;
class GameManager;
class LevelLogic;

class People : public platform::Component {
 public:
  std::int32_t personId = -1;                     // scene may preset it
  platform::Ref<platform::MeshRenderer> stickMr;  // scene
  std::vector<platform::Material> peopleColors;   // scene, by colour id
  RefList<MovePadController> hightListPathIs;
  platform::Ref<MovePadController> currentCell;  // scene
  platform::Ref<MovePadController> nextCellIs;
  platform::Ref<platform::ParticleEffect> arrowPs;  // scene
  platform::Ref<platform::RigidBody> rb;            // scene
  platform::Ref<platform::Object> stickman;         // scene: the visual child
  platform::Ref<GameManager> gameManager;
  platform::Ref<LevelLogic> levelLogic;
  bool moveStarted = false;
  bool pathFinderStarted = false;
  float speed = 3.0f;
  float speedFast = 5.0f;
  platform::Ref<platform::Object> target;
  std::int32_t targetIter = 0;
  platform::Ref<platform::Animator> charAnimator;  // scene
  bool hasHit = false;
  bool firstPerson = false;  // scene
  bool failedPerson = false;
  RefList<platform::Object> allTargets;
  platform::Vec3 currentDir{0.0f};
  std::string startDir = "Right";  // scene
  bool shortSpeed = false;
  bool gotoLastPad = false;
  platform::RoutineHandle HitArrowRout;
  platform::Vec3 origLocalPosition{0.0f};
  platform::Vec3 origLocalRote{0.0f};
  std::int32_t padIter = 0;
  platform::Vec3 newPosition{0.0f};
  platform::Ref<MovePadController> lastPad;

  void Awake() override;
  void OnCollisionEnter(platform::Object& other) override;
  void OnTriggerEnter(platform::Object& other) override;

  // Takes the colour id: tag "Person" + id, and that colour's look.
  void Setup(std::int32_t idIs);
  // The walker takes its first target and starts running.
  void StartPlayer(const RefList<platform::Object>& targets);
  // The pad figure sets off along Manager::pathPads.
  void ExecutePath(MovePadController& nextCell);
  // The pad figure steps to `nextCell`, the far end of a reach list.
  void GotoNextPad(MovePadController& nextCell, const RefList<MovePadController>& hightListPath);
  // A floor arrow turned the figure: a short burst of speed and sparks.
  void HitArrow();
  // The walker stops and, unless it has fallen, stands idle.
  void StopPlayers();
  // The walker goes back where and how it stood when it was created.
  void ResetPlayers();
  // Holds the body (kinematic) or frees it to the simulation.
  void SetHeld(bool held);

 private:
  platform::Routine HitArrowRoutine();
  void Play(const char* state);
  void ArrowHit(platform::Vec3 dir, platform::Vec3 angles);
  // Trigger row "CellFall": the breakable cell under `marker` (PeopleCells.cpp).
  void StepOnBreakable(platform::Object& marker);
};

}  // namespace fenceline
