#pragma once
// The perspective camera. It looks along its object's forward axis (+z of
// its rotation), with its up axis on screen up and its right axis on screen
// right. Screen points are pixels, origin bottom-left, y up; z of a screen
// point is the distance along the view direction.

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  Vec4 backgroundColor{0.93f, 0.95f, 0.97f, 1.0f};
  // Look only: the background fades from backgroundColor at the top of the
  // window to this at the bottom; alpha 0: a flat background.
  Vec4 backgroundBottom{0.0f, 0.0f, 0.0f, 0.0f};
  bool isMain = true;

  void Awake() override;
  void OnDestroy() override;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray from the camera through a screen point (z ignored).
  Ray ScreenPointToRay(Vec3 screen) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z: distance along the view
  float aspect() const;
  Vec2 screenSize() const;

  // Matrices for drawing. The view maps right/up/forward to x/y/-z, so the
  // game's left-handed layout (x right, z up the board) shows unmirrored;
  // the view matrix is therefore a reflection and flips triangle winding.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
};

}  // namespace platform
