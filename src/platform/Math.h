#pragma once
// Vector maths for the engine and the game: glm types plus the conversions
// between quaternions and Euler angles in the engine's convention.
//
// Euler angles are degrees, applied about z, then x, then y (so a yaw of the
// y axis is applied last), and are reported in the 0..360 form: every
// component in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from Euler angles in degrees (z first, then x, then y).
Quat QuatFromEuler(Vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
// The text form of a 3-vector in log lines: "(0.0, 180.0, 0.0)".
std::string ToString(Vec3 v);

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
