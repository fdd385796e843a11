#include "platform/backend/Poses.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform::backend {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

PoseState PoseStateOf(const std::string& state) {
  if (state == "Running") return PoseState::Running;
  if (state == "IdleStance") return PoseState::Idle;
  if (state == "FallingCrowd") return PoseState::Falling;
  if (state == "Fuse") return PoseState::Fuse;
  return PoseState::None;
}

Mat4 PoseFor(PoseState state, double stateAge, float phase) {
  const float t = static_cast<float>(stateAge);
  Mat4 m(1.0f);
  switch (state) {
    case PoseState::Running: {
      // A hop on every stride (the limbs beat 2.6 times a second) and a
      // roll from foot to foot.
      const float stride = (t * 2.6f + phase) * kTwoPi;
      const float hop = std::abs(std::sin(stride)) * 0.035f;
      m = glm::translate(m, Vec3(0.0f, hop, 0.0f));
      m = glm::rotate(m, glm::radians(12.0f), Vec3(1.0f, 0.0f, 0.0f));
      m = glm::rotate(m, glm::radians(5.0f) * std::sin(stride), Vec3(0.0f, 0.0f, 1.0f));
      break;
    }
    case PoseState::Idle: {
      const float breath = 1.0f + 0.025f * std::sin((t * 0.8f + phase) * kTwoPi);
      m = glm::scale(m, Vec3(1.0f / std::sqrt(breath), breath, 1.0f / std::sqrt(breath)));
      break;
    }
    case PoseState::Falling: {
      // Tips over forwards in a third of a second and stays down.
      const float x = std::clamp(t / 0.35f, 0.0f, 1.0f);
      const float ease = x * x * (3.0f - 2.0f * x);
      m = glm::translate(m, Vec3(0.0f, -0.15f * ease, 0.0f));
      m = glm::rotate(m, glm::radians(82.0f) * ease, Vec3(1.0f, 0.0f, 0.0f));
      break;
    }
    case PoseState::Fuse: {
      // Over the fuse's 0.6 s the throb quickens and the shake grows.
      const float k = std::clamp(t / 0.6f, 0.0f, 1.0f);
      const float beat = 0.5f + 0.5f * std::sin(kTwoPi * (3.0f + 9.0f * k) * t);
      const float swell = 1.0f + (0.03f + 0.14f * k) * beat + 0.06f * k;
      const float shake = 0.035f * k;
      m = glm::translate(m, Vec3(shake * std::sin(t * 83.0f), 0.0f, shake * std::sin(t * 71.0f + 1.3f)));
      m = glm::scale(m, Vec3(swell));
      break;
    }
    case PoseState::None:
      break;
  }
  return m;
}

}  // namespace platform::backend
