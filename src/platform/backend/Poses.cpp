#include "platform/backend/Poses.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform::backend {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

Mat4 PoseFor(const std::string& state, double stateAge, float phase) {
  const float t = static_cast<float>(stateAge);
  Mat4 m(1.0f);
  if (state == "Running") {
    // Two strides a second: a hop on each and a roll from foot to foot.
    const float cycle = t * 2.4f + phase;
    const float hop = std::abs(std::sin(cycle * kTwoPi * 0.5f)) * 0.09f;
    m = glm::translate(m, Vec3(0.0f, hop, 0.0f));
    m = glm::rotate(m, glm::radians(16.0f), Vec3(1.0f, 0.0f, 0.0f));
    m = glm::rotate(m, glm::radians(6.0f) * std::sin(cycle * kTwoPi * 0.5f), Vec3(0.0f, 0.0f, 1.0f));
  } else if (state == "IdleStance") {
    const float breath = 1.0f + 0.025f * std::sin((t * 0.8f + phase) * kTwoPi);
    m = glm::scale(m, Vec3(1.0f / std::sqrt(breath), breath, 1.0f / std::sqrt(breath)));
  } else if (state == "FallingCrowd") {
    // Tips over forwards in a third of a second and stays down.
    const float x = std::clamp(t / 0.35f, 0.0f, 1.0f);
    const float ease = x * x * (3.0f - 2.0f * x);
    m = glm::translate(m, Vec3(0.0f, -0.25f * ease, 0.0f));
    m = glm::rotate(m, glm::radians(82.0f) * ease, Vec3(1.0f, 0.0f, 0.0f));
  }
  return m;
}

}  // namespace platform::backend
