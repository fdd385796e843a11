/*
 * Stores the frame on which a particle effect or animation state began and works out its age from
 * the scene clock, as frames passed times the step.
 */
#include "platform/Render.h"

#include "platform/Object.h"
#include "platform/Scene.h"

namespace platform {

void ParticleEffect::Play() {
  startFrame_ = scene().clock().frame();
  stopped_ = false;
  ++plays_;
}

void ParticleEffect::Stop() { stopped_ = true; }

double ParticleEffect::age() const {
  if (startFrame_ < 0) return -1.0;
  return static_cast<double>(scene().clock().frame() - startFrame_) * scene().clock().step();
}

bool ParticleEffect::isPlaying() const {
  if (stopped_ || startFrame_ < 0) return false;
  // With a step of 0.25 and a duration of 1.5, five frames after Play it still plays (1.25); after
  // six it does not.
  return age() < static_cast<double>(duration);
}

void Animator::Play(const std::string& state) {
  state_ = state;
  startFrame_ = scene().clock().frame();
  ++plays_;
}

double Animator::stateAge() const {
  return static_cast<double>(scene().clock().frame() - startFrame_) * scene().clock().step();
}

}  // namespace platform
