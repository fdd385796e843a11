#include "figures/PadFigureMotion.h"

#include <algorithm>
#include <cmath>

#include "board/BoardLists.h"
#include "figures/People.h"
#include "figures/TurnController.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "round/GameManager.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

float Across(platform::Vec3 a, platform::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Where a figure stands on a pad.
platform::Vec3 StandPoint(const MovePadController& pad) {
  return pad.gotoPos ? pad.gotoPos->position() : pad.object().position();
}

}  // namespace

void PadFigureMotion::Update() {
  People* p = person.get();
  if (!p) return;
  if (kind_ == Kind::None) {
    if (p->pathFinderStarted) {
      Begin(Kind::Path);
    } else if (p->moveStarted && p->nextCellIs) {
      Begin(Kind::Step);
    } else {
      return;
    }
    if (kind_ == Kind::None) return;  // it ended as it began
  }
  if (p->gameManager && p->gameManager->hasFinished) {
    Halt();  // the round is decided: the figures stand where they are
    return;
  }
  const float dt = scene().clock().deltaTime();
  elapsed_ += dt;
  const platform::Vec3 at = object().position();
  const platform::Vec3 to = Waypoint();
  const float d = Across(at, to);
  if (kind_ == Kind::Step && !returning_) NoteStepPadsPassed();

  if (d < arrivalTolerance) {
    if (returning_) {
      Finish(*reached_);
    } else if (kind_ == Kind::Step) {
      Finish(*p->nextCellIs);
    } else if (static_cast<std::size_t>(p->padIter) + 1 >= path_->size()) {
      Finish(*(*path_)[static_cast<std::size_t>(p->padIter)]);
    } else {
      // On to the next pad of the path.
      p->lastPad = (*path_)[static_cast<std::size_t>(p->padIter)];
      reached_ = p->lastPad;
      p->padIter += 1;
      best_ = Across(at, Waypoint());
      stalled_ = 0.0f;
      Face(Waypoint());
    }
    return;
  }
  if (elapsed_ > giveUpAfter) {
    StandOnReached();
    return;
  }
  if (hitWall_) {
    hitWall_ = false;
    Blocked();
    return;
  }
  if (d < best_ - minHeadway) {
    best_ = d;
    stalled_ = 0.0f;
  } else {
    stalled_ += dt;
    if (stalled_ > blockedAfter) {
      Blocked();
      return;
    }
  }
  // Straight at the point, at walking speed, landing on it exactly; the
  // fall stays the simulation's.
  platform::RigidBody* body = p->rb.get();
  if (!body) return;
  const float step = std::min(p->speed * dt, d);
  const float v = step / dt;
  body->SetVelocity({(to.x - at.x) / d * v, body->velocity().y, (to.z - at.z) / d * v});
  body->SetAngularVelocity({0.0f, 0.0f, 0.0f});
}

void PadFigureMotion::OnCollisionEnter(platform::Object& other) {
  // Sliding along a wall would take the figure round its end; it stops.
  if (kind_ != Kind::None && other.CompareTag("Fence")) hitWall_ = true;
}

void PadFigureMotion::Begin(Kind kind) {
  People& p = *person;
  kind_ = kind;
  returning_ = false;
  hitWall_ = false;
  stepPassed_ = 0;
  elapsed_ = 0.0f;
  stalled_ = 0.0f;
  from_ = object().position();
  reached_ = p.currentCell;
  if (kind == Kind::Path) {
    path_ = Manager::instance->pathPads;
    if (!path_ || path_->empty() || static_cast<std::size_t>(p.padIter) >= path_->size()) {
      path_ = NewList<MovePadController>();
      if (reached_) {
        Finish(*reached_);  // nothing to walk: the move ends where it began
      } else {
        Halt();
      }
      return;
    }
  }
  best_ = Across(from_, Waypoint());
  Face(Waypoint());
}

platform::Vec3 PadFigureMotion::Waypoint() const {
  const People& p = *person;
  if (returning_) return StandPoint(*reached_);
  if (kind_ == Kind::Step) return p.newPosition;
  return StandPoint(*(*path_)[static_cast<std::size_t>(p.padIter)]);
}

void PadFigureMotion::Face(platform::Vec3 point) {
  const platform::Vec3 at = object().position();
  if (Across(at, point) < 1e-4f) return;
  object().LookAt({point.x, at.y, point.z});  // about the vertical axis only
}

// Tracks the pads of the reach list that a step has got past, nearest
// first: the step runs straight through their centres.
void PadFigureMotion::NoteStepPadsPassed() {
  const People& p = *person;
  const platform::Vec3 to = p.newPosition;
  const float len = Across(from_, to);
  if (len < 1e-4f) return;
  const platform::Vec3 dir{(to.x - from_.x) / len, 0.0f, (to.z - from_.z) / len};
  auto along = [&](platform::Vec3 q) { return (q.x - from_.x) * dir.x + (q.z - from_.z) * dir.z; };
  const float now = along(object().position());
  while (stepPassed_ < p.hightListPathIs.size()) {
    MovePadController* pad = p.hightListPathIs[stepPassed_].get();
    if (!pad || now + arrivalTolerance < along(StandPoint(*pad))) break;
    reached_ = pad;
    ++stepPassed_;
  }
}

void PadFigureMotion::Blocked() {
  if (returning_ || !reached_) {
    StandOnReached();  // even the way back is shut
    return;
  }
  Log("Blocked ");
  returning_ = true;
  stalled_ = 0.0f;
  best_ = Across(object().position(), Waypoint());
  Face(Waypoint());
}

void PadFigureMotion::StandOnReached() {
  if (!reached_) {
    Halt();
    return;
  }
  object().SetPosition(StandPoint(*reached_));
  Finish(*reached_);
}

void PadFigureMotion::Halt() {
  People& p = *person;
  if (platform::RigidBody* body = p.rb.get()) {
    body->SetVelocity({0.0f, 0.0f, 0.0f});
    body->SetAngularVelocity({0.0f, 0.0f, 0.0f});
  }
  p.SetHeld(true);
  p.moveStarted = false;
  p.pathFinderStarted = false;
  if (p.charAnimator) p.charAnimator->Play("IdleStance");
  kind_ = Kind::None;
  returning_ = false;
}

void PadFigureMotion::Finish(MovePadController& at) {
  People& p = *person;
  const bool wasPath = kind_ == Kind::Path;
  p.nextCellIs = &at;  // a blocked move ends on the pad it reached
  Halt();
  object().SetPosition(StandPoint(at));
  if (MovePadController* old = p.currentCell.get()) {
    old->Reset();
    old->currentPerson.reset();
  }
  p.currentCell = &at;
  if (at.boxCollider) at.boxCollider->SetEnabled(true);
  at.currentPerson = &p;
  if (wasPath) {
    if (path_) ResetPads(*path_);
    Manager::instance->pathPads = NewList<MovePadController>();
    path_.reset();
  } else {
    ResetPads(p.hightListPathIs);
  }
  if (TurnController* t = turns.get()) t->OnMoveEnded(p, wasPath);
}

}  // namespace fenceline
