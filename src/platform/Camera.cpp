/*
 * Converts between world points and pixels using the object's position and rotation, and builds
 * the matrices for drawing. WorldToScreenPoint and its two inverses work from the same half-angle
 * tangent and aspect, so a change to one must be made in the others. Waking and destroying claim
 * and release the scene's main camera slot.
 */
#include "platform/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Object.h"
#include "platform/Scene.h"

namespace platform {

void Camera::Awake() {
  // The first main camera to wake keeps the slot; later ones do not replace it.
  if (isMain && !scene().mainCamera()) scene().SetMainCamera(this);
}

void Camera::OnDestroy() {
  if (scene().mainCamera() == this) scene().SetMainCamera(nullptr);
}

Vec2 Camera::screenSize() const { return scene().screenSize(); }

float Camera::aspect() const {
  const Vec2 s = screenSize();
  return s.x / s.y;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Object& o = object();
  const Quat r = o.rotation();
  const Vec3 d = world - o.position();
  const float vx = glm::dot(d, r * kRight);
  const float vy = glm::dot(d, r * kUp);
  const float vz = glm::dot(d, r * kForward);
  const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  const Vec2 s = screenSize();
  // Dividing by depth and tangent puts the window's edges at -1 and 1: at 60 degrees, a point 10
  // ahead and 5.77 up gives ny = 1, the top edge.
  const float nx = vx / (vz * t * aspect());
  const float ny = vy / (vz * t);
  return {(nx + 1.0f) * 0.5f * s.x, (ny + 1.0f) * 0.5f * s.y, vz};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  const Object& o = object();
  const Quat r = o.rotation();
  const Vec2 s = screenSize();
  const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float nx = screen.x / s.x * 2.0f - 1.0f;
  const float ny = screen.y / s.y * 2.0f - 1.0f;
  const Vec3 dir = r * Vec3(nx * t * aspect(), ny * t, 1.0f);
  return Ray{o.position(), glm::normalize(dir)};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Camera& c = *this;
  const Object& o = c.object();
  const Quat r = o.rotation();
  const Vec2 s = c.screenSize();
  const float t = std::tan(glm::radians(c.fieldOfView) * 0.5f);
  const float nx = screen.x / s.x * 2.0f - 1.0f;
  const float ny = screen.y / s.y * 2.0f - 1.0f;
  // Sideways offsets grow with depth, undoing the division in WorldToScreenPoint; depth 0 gives
  // the camera's position for every pixel.
  return o.position() + r * Vec3(nx * t * c.aspect() * screen.z, ny * t * screen.z, screen.z);
}

Mat4 Camera::ViewMatrix() const {
  const Object& o = object();
  const Quat r = o.rotation();
  const Vec3 right = r * kRight;
  const Vec3 up = r * kUp;
  const Vec3 fwd = r * kForward;
  const Vec3 p = o.position();
  Mat4 v(1.0f);
  for (int i = 0; i < 3; ++i) {
    v[i][0] = right[i];
    v[i][1] = up[i];
    v[i][2] = -fwd[i];
  }
  // The last column brings the camera's own position to the origin of view space.
  v[3][0] = -glm::dot(right, p);
  v[3][1] = -glm::dot(up, p);
  v[3][2] = glm::dot(fwd, p);
  return v;
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

}  // namespace platform
