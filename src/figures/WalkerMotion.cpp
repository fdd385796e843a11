#include "figures/WalkerMotion.h"

#include <glm/geometric.hpp>

#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "rows/Cells.h"

namespace fenceline {

void WalkerMotion::OnTriggerEnter(platform::Object& other) {
  People* p = person.get();
  if (!p) return;
  if (IsArrowTag(other.tag)) {
    // The turn waits for the arrow's centre, on the walker's own height.
    const platform::Vec3 c = other.position();
    turnAt_ = platform::Vec3(c.x, object().position().y, c.z);
  }
  // The figure's rules ran first: a walk this volume ended is named once.
  if (walking_ && !p->moveStarted && !stopLogged_) {
    stopLogged_ = true;
    Log("Walker stopped: " + other.tag);
  }
}

void WalkerMotion::Update() {
  People* p = person.get();
  if (!p) return;
  platform::RigidBody* body = p->rb.get();
  const bool held = body != nullptr && body->isKinematic;

  if (walking_ && !held) {
    // Freed under its feet: it drops, tipping forwards.
    walking_ = false;
    turnAt_.reset();
    if (body) body->SetVelocity(heading_ * fallCarry);
    if (p->charAnimator) p->charAnimator->Play("FallingCrowd");
    return;
  }
  if (!p->moveStarted || !held) {
    if (walking_ && !p->failedPerson && p->charAnimator && p->charAnimator->state() == "Running") {
      p->charAnimator->Play("IdleStance");  // arrived: it stands
    }
    walking_ = false;
    turnAt_.reset();
    return;
  }
  if (!walking_) {
    walking_ = true;
    stopLogged_ = false;
    heading_ = p->currentDir;
    turnAt_.reset();
  }

  float step = (p->shortSpeed ? p->speedFast : p->speed) * static_cast<float>(scene().clock().step());
  platform::Vec3 at = object().position();
  if (turnAt_) {
    const float ahead = glm::dot(*turnAt_ - at, heading_);
    if (ahead <= step) {
      at = *turnAt_;
      step -= ahead > 0.0f ? ahead : 0.0f;
      heading_ = p->currentDir;
      turnAt_.reset();
    }
  }
  object().SetPosition(at + heading_ * step);
}

}  // namespace fenceline
