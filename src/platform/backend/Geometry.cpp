#include "platform/backend/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::backend {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  MeshData out;

  std::uint16_t Vertex(Vec3 p, Vec3 n, Vec2 uv = {0, 0}, Vec4 aux = Vec4(0.0f)) {
    out.vertices.push_back({p, n, uv, aux});
    return static_cast<std::uint16_t>(out.vertices.size() - 1);
  }
  void Tri(std::uint16_t a, std::uint16_t b, std::uint16_t c) { out.indices.insert(out.indices.end(), {a, b, c}); }
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }

  // A surface of revolution about the y axis through `centre`: rings at
  // the profile's (radius, height) points, `segments` round, the x and z
  // radii scaled apart. A zero radius at either end is a pole. Normals are
  // those of the smooth surface, from the profile's slope.
  void Lathe(Vec3 centre, const std::vector<Vec2>& profile, int segments, Vec2 radiusScale, Vec4 aux) {
    const std::size_t rings = profile.size();
    std::vector<std::uint16_t> first(rings);
    for (std::size_t i = 0; i < rings; ++i) {
      const Vec2 prev = profile[i == 0 ? 0 : i - 1];
      const Vec2 next = profile[i + 1 == rings ? i : i + 1];
      // The profile runs top to bottom; its outward normal is the slope turned.
      const Vec2 slope = next - prev;
      const Vec2 out2 = glm::normalize(Vec2(-slope.y, slope.x) + Vec2(1e-6f, 0.0f));
      const float r = profile[i].x;
      const float y = profile[i].y;
      if (r <= 1e-6f) {
        const Vec3 n{0.0f, i == 0 ? 1.0f : -1.0f, 0.0f};
        first[i] = Vertex(centre + Vec3(0.0f, y, 0.0f), n, {0.5f, 0.5f}, aux);
        continue;
      }
      first[i] = static_cast<std::uint16_t>(out.vertices.size());
      for (int s = 0; s < segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float cx = std::cos(a), sz = std::sin(a);
        const Vec3 p = centre + Vec3(cx * r * radiusScale.x, y, sz * r * radiusScale.y);
        const Vec3 n = glm::normalize(Vec3(cx * out2.x / radiusScale.x, out2.y, sz * out2.x / radiusScale.y));
        Vertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), y}, aux);
      }
    }
    auto at = [&](std::size_t ring, int s) {
      if (profile[ring].x <= 1e-6f) return first[ring];
      return static_cast<std::uint16_t>(first[ring] + (s % segments));
    };
    for (std::size_t i = 0; i + 1 < rings; ++i) {
      const bool poleA = profile[i].x <= 1e-6f, poleB = profile[i + 1].x <= 1e-6f;
      for (int s = 0; s < segments; ++s) {
        if (poleA && poleB) break;
        if (poleA) {
          Tri(at(i, s), at(i + 1, s + 1), at(i + 1, s));
        } else if (poleB) {
          Tri(at(i, s), at(i, s + 1), at(i + 1, s));
        } else {
          Quad(at(i, s), at(i, s + 1), at(i + 1, s + 1), at(i + 1, s));
        }
      }
    }
  }
};

// A half circle from the top pole to the bottom one, `rings` steps.
std::vector<Vec2> Semicircle(int rings, float from = 0.0f, float to = kPi) {
  std::vector<Vec2> p;
  for (int i = 0; i <= rings; ++i) {
    const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(rings);
    p.push_back({std::abs(std::sin(t)) < 1e-5f ? 0.0f : std::sin(t), std::cos(t)});
  }
  return p;
}

void Box(Builder& b) {
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-h, h}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const float us[4] = {-h, h, h, -h}, vs[4] = {-h, -h, h, h};
      const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      Vec3 n(0.0f);
      n[axis] = side > 0.0f ? 1.0f : -1.0f;
      std::uint16_t idx[4];
      for (int i = 0; i < 4; ++i) {
        Vec3 c;
        c[axis] = side;
        c[u] = us[i];
        c[v] = vs[i];
        idx[i] = b.Vertex(c, n, uvs[i]);
      }
      b.Quad(idx[0], idx[1], idx[2], idx[3]);
    }
  }
}

// Face quads whose corners are shared with the bevels between them: each
// vertex is a corner's signs, and its face's normal both lights it and
// pushes it out by the bevel radius. Across a bevel the normal turns from
// one face's to the other's, which reads as a rounded edge. The bottom,
// which the camera never sees, is left open.
void RoundedBox(Builder& b) {
  constexpr int kBottom = 2;  // the face on -y
  struct Corner {
    Vec3 sign;
    std::uint16_t index;
  };
  std::array<std::array<Corner, 4>, 6> faces{};
  for (int f = 0; f < 6; ++f) {
    const int axis = f / 2;
    const float side = f % 2 == 0 ? -1.0f : 1.0f;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
    Vec3 n(0.0f);
    n[axis] = side;
    for (int i = 0; i < 4; ++i) {
      Vec3 s;
      s[axis] = side;
      s[u] = us[i];
      s[v] = vs[i];
      faces[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = {s, b.Vertex(s, n, {0, 0}, Vec4(n, 0.0f))};
    }
    const auto& c = faces[static_cast<std::size_t>(f)];
    if (f != kBottom) b.Quad(c[0].index, c[1].index, c[2].index, c[3].index);
  }
  auto find = [&](int face, Vec3 sign) {
    for (const Corner& c : faces[static_cast<std::size_t>(face)]) {
      if (c.sign == sign) return c.index;
    }
    return std::uint16_t{0};
  };
  // Edges: each pair of faces on different axes, along the third axis.
  for (int fa = 0; fa < 6; ++fa) {
    for (int fb = fa + 1; fb < 6; ++fb) {
      const int a = fa / 2, c = fb / 2;
      if (a == c || fa == kBottom || fb == kBottom) continue;
      const int along = 3 - a - c;
      Vec3 s0(0.0f), s1(0.0f);
      s0[a] = s1[a] = fa % 2 == 0 ? -1.0f : 1.0f;
      s0[c] = s1[c] = fb % 2 == 0 ? -1.0f : 1.0f;
      s0[along] = -1.0f;
      s1[along] = 1.0f;
      b.Quad(find(fa, s0), find(fa, s1), find(fb, s1), find(fb, s0));
    }
  }
  for (float x : {-1.0f, 1.0f}) {
    for (float y : {-1.0f, 1.0f}) {
      for (float z : {-1.0f, 1.0f}) {
        const Vec3 s{x, y, z};
        if (y < 0.0f) continue;
        b.Tri(find(x < 0 ? 0 : 1, s), find(y < 0 ? 2 : 3, s), find(z < 0 ? 4 : 5, s));
      }
    }
  }
}

void Capsule(Builder& b, int segments, int rings) {
  // The top hemisphere moves up with the cap offset, the bottom one down;
  // the band between their equators is the straight middle.
  const std::vector<Vec2> top = Semicircle(rings / 2, 0.0f, kPi * 0.5f);
  const std::vector<Vec2> bottom = Semicircle(rings / 2, kPi * 0.5f, kPi);
  b.Lathe(Vec3(0.0f), top, segments, Vec2(1.0f), Vec4(1.0f, 0, 0, 0));
  const std::size_t mid = b.out.vertices.size();
  b.Lathe(Vec3(0.0f), bottom, segments, Vec2(1.0f), Vec4(-1.0f, 0, 0, 0));
  // Stitch the top's last ring to the bottom's first.
  const auto topEquator = static_cast<std::uint16_t>(mid - static_cast<std::size_t>(segments));
  const auto bottomEquator = static_cast<std::uint16_t>(mid);
  for (int s = 0; s < segments; ++s) {
    const auto s1 = static_cast<std::uint16_t>((s + 1) % segments);
    const auto s0 = static_cast<std::uint16_t>(s);
    b.Quad(topEquator + s0, topEquator + s1, bottomEquator + s1, bottomEquator + s0);
  }
}

void Round(Builder& b, int segments, bool cone) {
  // Smooth sides, flat ends: the ends have their own vertices.
  const std::uint16_t bottomCentre = b.Vertex({0.0f, -0.5f, 0.0f}, {0.0f, -1.0f, 0.0f});
  const auto bottomRing = static_cast<std::uint16_t>(b.out.vertices.size());
  for (int s = 0; s < segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Vertex({std::cos(a), -0.5f, std::sin(a)}, {0.0f, -1.0f, 0.0f});
  }
  for (int s = 0; s < segments; ++s) {
    b.Tri(bottomCentre, static_cast<std::uint16_t>(bottomRing + s),
          static_cast<std::uint16_t>(bottomRing + (s + 1) % segments));
  }
  // The side: a cone's normals lean up by its slope (radius 1, height 1).
  const float lean = cone ? 1.0f / std::sqrt(2.0f) : 0.0f;
  const float across = cone ? 1.0f / std::sqrt(2.0f) : 1.0f;
  const auto sideLow = static_cast<std::uint16_t>(b.out.vertices.size());
  for (int s = 0; s < segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Vertex({std::cos(a), -0.5f, std::sin(a)}, {std::cos(a) * across, lean, std::sin(a) * across});
  }
  if (cone) {
    for (int s = 0; s < segments; ++s) {
      const float a = 2.0f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
      const std::uint16_t apex = b.Vertex({0.0f, 0.5f, 0.0f}, {std::cos(a) * across, lean, std::sin(a) * across});
      b.Tri(static_cast<std::uint16_t>(sideLow + s), static_cast<std::uint16_t>(sideLow + (s + 1) % segments), apex);
    }
    return;
  }
  const auto sideHigh = static_cast<std::uint16_t>(b.out.vertices.size());
  for (int s = 0; s < segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Vertex({std::cos(a), 0.5f, std::sin(a)}, {std::cos(a), 0.0f, std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    const auto s1 = static_cast<std::uint16_t>((s + 1) % segments);
    b.Quad(static_cast<std::uint16_t>(sideLow + s), static_cast<std::uint16_t>(sideLow + s1),
           static_cast<std::uint16_t>(sideHigh + s1), static_cast<std::uint16_t>(sideHigh + s));
  }
  const std::uint16_t topCentre = b.Vertex({0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f});
  const auto topRing = static_cast<std::uint16_t>(b.out.vertices.size());
  for (int s = 0; s < segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Vertex({std::cos(a), 0.5f, std::sin(a)}, {0.0f, 1.0f, 0.0f});
  }
  for (int s = 0; s < segments; ++s) {
    b.Tri(topCentre, static_cast<std::uint16_t>(topRing + (s + 1) % segments), static_cast<std::uint16_t>(topRing + s));
  }
}

// A figure is painted by its own shader on a quad facing the camera: the
// mesh is only the quad's four corners.
void Figure(Builder& b) {
  const Vec3 n{0.0f, 0.0f, 1.0f};
  const std::uint16_t a = b.Vertex({-1, -1, 0}, n, {0, 0});
  const std::uint16_t c = b.Vertex({1, -1, 0}, n, {1, 0});
  const std::uint16_t d = b.Vertex({1, 1, 0}, n, {1, 1});
  const std::uint16_t e = b.Vertex({-1, 1, 0}, n, {0, 1});
  b.Quad(a, c, d, e);
}

// Turns every triangle to wind counter-clockwise seen from outside, as its
// vertices' normals say outside is, so that the faces turned away from the
// camera can be skipped. Sizes are those of a typical instance: a capsule
// stretched, a rounded box with its bevel.
void WindOutward(MeshData& m, MeshShape shape) {
  auto placed = [shape](const MeshVertex& v) {
    if (shape == MeshShape::Capsule) return v.position + Vec3(0.0f, v.aux.x * 0.5f, 0.0f);
    if (shape == MeshShape::RoundedBox) return v.position * 0.4f + Vec3(v.aux) * 0.1f;
    return v.position;
  };
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 n = glm::cross(placed(b) - placed(a), placed(c) - placed(a));
    if (glm::dot(n, a.normal + b.normal + c.normal) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

}  // namespace

bool HasDetails(MeshShape shape) {
  return shape == MeshShape::Sphere || shape == MeshShape::Capsule || shape == MeshShape::Cylinder ||
         shape == MeshShape::Cone;
}

MeshData BuildMesh(MeshShape shape, Detail detail) {
  Builder b;
  const bool high = detail == Detail::High;
  switch (shape) {
    case MeshShape::Box:
      Box(b);
      break;
    case MeshShape::RoundedBox:
      RoundedBox(b);
      break;
    case MeshShape::Sphere:
      b.Lathe(Vec3(0.0f), Semicircle(high ? 8 : 4), high ? 14 : 6, Vec2(1.0f), Vec4(0.0f));
      break;
    case MeshShape::Capsule:
      Capsule(b, high ? 12 : 7, high ? 8 : 4);
      break;
    case MeshShape::Cylinder:
      Round(b, high ? 14 : 6, false);
      break;
    case MeshShape::Cone:
      Round(b, high ? 14 : 6, true);
      break;
    case MeshShape::Figure:
      Figure(b);
      break;
    case MeshShape::Mark:
    case MeshShape::MarkDot:
      break;  // flat, drawn by the flat pass
    case MeshShape::Quad:
    case MeshShape::Plane: {
      const Vec3 n{0.0f, 1.0f, 0.0f};
      const std::uint16_t a = b.Vertex({-0.5f, 0, -0.5f}, n, {0, 0});
      const std::uint16_t c = b.Vertex({0.5f, 0, -0.5f}, n, {1, 0});
      const std::uint16_t d = b.Vertex({0.5f, 0, 0.5f}, n, {1, 1});
      const std::uint16_t e = b.Vertex({-0.5f, 0, 0.5f}, n, {0, 1});
      b.Quad(a, c, d, e);
      break;
    }
  }
  WindOutward(b.out, shape);
  return std::move(b.out);
}

ShapeScale ScaleFor(MeshShape shape, Vec3 size) {
  switch (shape) {
    case MeshShape::Box:
    case MeshShape::RoundedBox:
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
    case MeshShape::Mark:
    case MeshShape::MarkDot:
      return {Vec3(size.x, 1.0f, size.z), 0.0f};
    case MeshShape::Figure:
      return {Vec3(size.y), 0.0f};
  }
  return {};
}

float ShapeHalfHeight(MeshShape shape, Vec3 size) {
  switch (shape) {
    case MeshShape::Sphere:
      return size.x;
    case MeshShape::Capsule:
      return std::max(size.y * 0.5f, size.x);
    case MeshShape::Quad:
    case MeshShape::Plane:
    case MeshShape::Mark:
    case MeshShape::MarkDot:
      return 0.0f;
    default:
      return size.y * 0.5f;
  }
}

}  // namespace platform::backend
