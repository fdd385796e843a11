#include "platform/Math.h"

#include <fmt/format.h>

#include <cmath>

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

float WrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative can round up to 360
  return d;
}

std::string ToString(Vec3 v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

Quat QuatFromEuler(Vec3 degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDegToRad, kRight);
  const Quat qy = glm::angleAxis(degrees.y * kDegToRad, kUp);
  const Quat qz = glm::angleAxis(degrees.z * kDegToRad, kForward);
  return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(const Quat& q) {
  // R = Ry * Rx * Rz. With m[col][row] (glm is column-major):
  // R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x,
  // R(1,0) = cos x sin z, R(1,1) = cos x cos z.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };
  const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

}  // namespace platform
