#pragma once
// The confetti burst over a won round.
#include "platform/Component.h"
#include "platform/Render.h"

namespace fenceline {

class ConfettiController : public platform::Component {
 public:
  platform::Ref<platform::ParticleEffect> confettiPs;

  void StartConfetti() { confettiPs->Play(); }
};

}  // namespace fenceline
