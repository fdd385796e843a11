/*
 * Keeps one figure's state. What the figure touches ends the round or turns it, while the calls
 * that start, stop or reset it set flags, targets and animation. For a pad move it only frees the
 * body and raises a flag: PadFigureMotion picks that up in its Update, does the moving and clears
 * the flag when the move ends. Awake has to run before ResetPlayers, which puts back the pose
 * saved there.
 */
#include "figures/People.h"

#include "audio/Sounds.h"
#include "board/MovePadController.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "round/LevelLogic.h"
#include "state/Manager.h"

namespace fenceline {

void People::Awake() {
  if (platform::Object* gm = scene().Find("GameManager")) gameManager = gm->GetComponent<GameManager>();
  if (platform::Object* ll = scene().Find("LevelLogic")) levelLogic = ll->GetComponent<LevelLogic>();
  origLocalPosition = object().localPosition;
  if (stickman) origLocalRote = stickman->localEulerAngles();
}

void People::Play(const char* state) {
  if (charAnimator) charAnimator->Play(state);
}

void People::SetHeld(bool held) {
  platform::RigidBody* body = rb.get();
  // Leaving early when nothing changes spares the body a needless re-entry into the world.
  if (!body || body->isKinematic == held) return;
  body->isKinematic = held;
  // A body takes its kind when it enters the world: put it in afresh.
  if (body->enabled()) {
    body->SetEnabled(false);
    body->SetEnabled(true);
  }
}

// The tag carries the colour that OnCollisionEnter compares, as in "Person0" against "Person1". An
// id with no entry in peopleColors makes at() throw.
void People::Setup(std::int32_t idIs) {
  object().tag = "Person" + std::to_string(idIs);
  personId = idIs;
  const platform::Material& m = peopleColors.at(static_cast<std::size_t>(idIs));
  if (stickMr) stickMr->material = m;
}

// ---- Contact and trigger rules ----

void People::OnCollisionEnter(platform::Object& other) {
  if (other.tag == object().tag) return;  // same colour
  // Walls and untagged objects do not count; a touch with any other foreign tag loses the round,
  // unless it is already finished.
  if (other.CompareTag("Fence") || other.CompareTag("Untagged")) return;
  if (gameManager && !gameManager->hasFinished) gameManager->FinishLevel(true);
}

// hasHit lets one ending count until ResetPlayers clears it: a figure that has reached End is not
// failed by a later fall or spike. Arrows do not check it.
void People::OnTriggerEnter(platform::Object& other) {
  const std::string& t = other.tag;
  auto lose = [this] {
    if (gameManager) gameManager->FinishLevel(true);
  };
  if (t == "FallArea") {
    if (hasHit) return;
    // A kinematic body ignores gravity, so a held figure must be freed to fall.
    SetHeld(false);
    moveStarted = false;
    failedPerson = true;
    hasHit = true;
    Log("Hit Fall Area");
    lose();
  } else if (t == "CellFall") {
    if (hasHit) return;
    StepOnBreakable(other);
  } else if (t == "CellTrigger") {
    if (hasHit) return;
    moveStarted = false;
    failedPerson = true;
    hasHit = true;
    PlayGameSound("Spike");
    Play("FallingCrowd");
    lose();
  } else if (t == "End") {
    if (hasHit) return;
    hasHit = true;
    moveStarted = false;
    if (gameManager) gameManager->FinishLevel(false);
  } else if (t == "CellTriggerR") {
    ArrowHit({1.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
  } else if (t == "CellTriggerL") {
    ArrowHit({-1.0f, 0.0f, 0.0f}, {0.0f, -90.0f, 0.0f});
  } else if (t == "CellTriggerU") {
    ArrowHit({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
  } else if (t == "CellTriggerD") {
    ArrowHit({0.0f, 0.0f, -1.0f}, {0.0f, 180.0f, 0.0f});
  }
}

// Direction and yaw must agree: +x goes with 90 degrees, -z with 180. Only the stickman turns, not
// the object that carries the body.
void People::ArrowHit(platform::Vec3 dir, platform::Vec3 angles) {
  if (firstPerson && !Manager::instance->tuteRound) PlayGameSound("Arrow");
  HitArrow();
  currentDir = dir;
  if (stickman) stickman->SetLocalEulerAngles(angles);
}

// ---- Walking and stepping ----

void People::StartPlayer(const RefList<platform::Object>& targets) {
  if (startDir == "Right")
    currentDir = {1.0f, 0.0f, 0.0f};
  else if (startDir == "Left")
    currentDir = {-1.0f, 0.0f, 0.0f};
  allTargets = targets;
  // An index past the list throws here, before moveStarted is set.
  target = targets.at(static_cast<std::size_t>(targetIter));
  moveStarted = true;
  Play("Running");
}

void People::ExecutePath(MovePadController& nextCell) {
  nextCellIs = &nextCell;
  padIter = 0;
  // The path must be in Manager before this call and hold at least one pad, or at(0) throws.
  MovePadController& first = *Existing(Manager::instance->pathPads, "Manager.pathPads").at(0);
  if (first.gotoPos) object().LookAt(first.gotoPos->position());
  lastPad = currentCell;
  SetHeld(false);
  pathFinderStarted = true;
  Play("Running");
}

void People::GotoNextPad(MovePadController& nextCell, const RefList<MovePadController>& hightListPath) {
  Log("GotoNextPad ");
  hightListPathIs = hightListPath;
  nextCellIs = &nextCell;
  target = &nextCell.object();
  newPosition = nextCell.object().position();
  // PadFigureMotion measures arrival by x and z alone, so this lift does not delay it.
  newPosition.y += 0.5f;
  SetHeld(false);
  moveStarted = true;
  Play("Running");
  platform::Vec3 facing = nextCell.object().position();
  facing.y = object().position().y;  // a turn about the vertical axis only
  object().LookAt(facing);
}

void People::HitArrow() {
  HitArrowRout = StartRoutine(HitArrowRoutine());
  if (arrowPs) arrowPs->Play();
}

platform::Routine People::HitArrowRoutine() {
  shortSpeed = true;
  co_await platform::Wait{0.3f};
  shortSpeed = false;
}

void People::StopPlayers() {
  if (HitArrowRout.Exists()) {
    // The burst window ends now rather than when its 0.3 s are up.
    HitArrowRout.Stop();
    shortSpeed = false;
  }
  moveStarted = false;
  // A failed figure keeps the animation it has, such as the fall after spikes.
  if (!failedPerson) Play("IdleStance");
}

void People::ResetPlayers() {
  SetHeld(true);
  if (rb) {
    rb->SetAngularVelocity({0.0f, 0.0f, 0.0f});
    rb->SetVelocity({0.0f, 0.0f, 0.0f});
  }
  moveStarted = false;
  Play("IdleStance");
  object().localPosition = origLocalPosition;
  if (stickman) stickman->SetLocalEulerAngles(origLocalRote);
  hasHit = false;
}

}  // namespace fenceline
