#include "platform/backend/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform::backend {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;  // around a round shape: faceted but round enough
constexpr int kRings = 8;      // pole to pole of a sphere

struct Builder {
  std::vector<MeshVertex> out;

  // A triangle with its face normal turned away from `inside`.
  void Tri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, float cap = 0.0f, Vec3 inside = Vec3(0.0f)) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-9f) return;  // a pole's sliver
    n /= len;
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) n = -n;
    out.push_back({a, n, ua, cap});
    out.push_back({b, n, ub, cap});
    out.push_back({c, n, uc, cap});
  }
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside = Vec3(0.0f)) {
    Tri(a, b, c, {0, 0}, {1, 0}, {1, 1}, 0.0f, inside);
    Tri(a, c, d, {0, 0}, {1, 1}, {0, 1}, 0.0f, inside);
  }
};

Vec3 OnSphere(int ring, int seg) {
  const float theta = kPi * static_cast<float>(ring) / kRings;  // from the top pole
  const float phi = 2.0f * kPi * static_cast<float>(seg) / kSegments;
  return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

void Box(Builder& b) {
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-h, h}) {
      Vec3 c[4];
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const float us[4] = {-h, h, h, -h}, vs[4] = {-h, -h, h, h};
      for (int i = 0; i < 4; ++i) {
        c[i][axis] = side;
        c[i][u] = us[i];
        c[i][v] = vs[i];
      }
      b.Quad(c[0], c[1], c[2], c[3]);
    }
  }
}

// Rings of a unit sphere from `ringFrom` to `ringTo`, optionally tagged as
// a capsule end.
void SphereBand(Builder& b, int ringFrom, int ringTo, float cap) {
  for (int r = ringFrom; r < ringTo; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const Vec3 a = OnSphere(r, s), bb = OnSphere(r, s + 1), c = OnSphere(r + 1, s + 1), d = OnSphere(r + 1, s);
      const Vec2 ua{float(s) / kSegments, float(r) / kRings}, ub{float(s + 1) / kSegments, float(r) / kRings};
      const Vec2 uc{float(s + 1) / kSegments, float(r + 1) / kRings}, ud{float(s) / kSegments, float(r + 1) / kRings};
      b.Tri(a, bb, c, ua, ub, uc, cap);
      b.Tri(a, c, d, ua, uc, ud, cap);
    }
  }
}

void Capsule(Builder& b) {
  SphereBand(b, 0, kRings / 2, 1.0f);
  SphereBand(b, kRings / 2, kRings, -1.0f);
  // The straight middle: zero tall here, stretched by the shader's cap offset.
  for (int s = 0; s < kSegments; ++s) {
    const Vec3 p0 = OnSphere(kRings / 2, s), p1 = OnSphere(kRings / 2, s + 1);
    const float mid = 2.0f * kPi * (static_cast<float>(s) + 0.5f) / kSegments;
    const Vec3 n{std::cos(mid), 0.0f, std::sin(mid)};
    const MeshVertex v[6] = {{p0, n, {0, 0}, -1.0f}, {p1, n, {1, 0}, -1.0f}, {p1, n, {1, 1}, 1.0f},
                             {p0, n, {0, 0}, -1.0f}, {p1, n, {1, 1}, 1.0f},  {p0, n, {0, 1}, 1.0f}};
    b.out.insert(b.out.end(), v, v + 6);
  }
}

void Round(Builder& b, bool cone) {
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2.0f * kPi * static_cast<float>(s) / kSegments;
    const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / kSegments;
    const Vec3 b0{std::cos(a0), -0.5f, std::sin(a0)}, b1{std::cos(a1), -0.5f, std::sin(a1)};
    const Vec3 t0{b0.x, 0.5f, b0.z}, t1{b1.x, 0.5f, b1.z};
    const Vec3 apex{0.0f, 0.5f, 0.0f};
    b.Tri({0.0f, -0.5f, 0.0f}, b0, b1, {0.5f, 0.5f}, {0, 0}, {1, 0}, 0.0f, {0.0f, 0.0f, 0.0f});
    if (cone) {
      b.Tri(b0, b1, apex, {0, 0}, {1, 0}, {0.5f, 1}, 0.0f, {0.0f, -0.5f, 0.0f});
    } else {
      b.Quad(b0, b1, t1, t0);
      b.Tri(apex, t0, t1, {0.5f, 0.5f}, {0, 1}, {1, 1});
    }
  }
}

}  // namespace

std::vector<MeshVertex> BuildMesh(MeshShape shape) {
  Builder b;
  switch (shape) {
    case MeshShape::Box:
      Box(b);
      break;
    case MeshShape::Sphere:
      SphereBand(b, 0, kRings, 0.0f);
      break;
    case MeshShape::Capsule:
      Capsule(b);
      break;
    case MeshShape::Cylinder:
      Round(b, false);
      break;
    case MeshShape::Cone:
      Round(b, true);
      break;
    case MeshShape::Quad:
    case MeshShape::Plane: {
      const Vec3 n{0.0f, 1.0f, 0.0f};
      const MeshVertex v[6] = {{{-0.5f, 0, -0.5f}, n, {0, 0}, 0}, {{0.5f, 0, -0.5f}, n, {1, 0}, 0},
                               {{0.5f, 0, 0.5f}, n, {1, 1}, 0},   {{-0.5f, 0, -0.5f}, n, {0, 0}, 0},
                               {{0.5f, 0, 0.5f}, n, {1, 1}, 0},   {{-0.5f, 0, 0.5f}, n, {0, 1}, 0}};
      b.out.assign(v, v + 6);
      break;
    }
  }
  return std::move(b.out);
}

ShapeScale ScaleFor(MeshShape shape, Vec3 size) {
  switch (shape) {
    case MeshShape::Box:
      return {size, 0.0f};
    case MeshShape::Sphere:
      return {Vec3(size.x), 0.0f};
    case MeshShape::Capsule:
      return {Vec3(size.x), std::max(size.y * 0.5f - size.x, 0.0f)};
    case MeshShape::Cylinder:
    case MeshShape::Cone:
      return {Vec3(size.x, size.y, size.x), 0.0f};
    case MeshShape::Quad:
    case MeshShape::Plane:
      return {Vec3(size.x, 1.0f, size.z), 0.0f};
  }
  return {};
}

Vec3 ShapeLocalPoint(MeshShape shape, Vec3 size, const MeshVertex& v) {
  const ShapeScale s = ScaleFor(shape, size);
  return v.position * s.scale + Vec3(0.0f, v.cap * s.capOffset, 0.0f);
}

float ShapeHalfHeight(MeshShape shape, Vec3 size) {
  switch (shape) {
    case MeshShape::Sphere:
      return size.x;
    case MeshShape::Capsule:
      return std::max(size.y * 0.5f, size.x);
    case MeshShape::Quad:
    case MeshShape::Plane:
      return 0.0f;
    default:
      return size.y * 0.5f;
  }
}

}  // namespace platform::backend
