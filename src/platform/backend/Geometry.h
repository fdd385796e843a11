#pragma once
// The primitive meshes, built once as indexed triangle lists of unit
// measure that the mesh shader sizes.
//
// Boxes, quads and planes are 1 across and flat shaded (each face has its
// own vertices); spheres, capsules, cylinders and cones have radius 1 and
// height 1 (a sphere 2) and smooth normals, so a few facets look round.
// A capsule has hemispheres whose vertices carry an end of +1 or -1 in
// `aux.x`, which the shader moves apart to the capsule's height without
// stretching the ends. A rounded box stores each corner's signs as its
// position and the bevel's direction in `aux`, so that the shader rounds
// its edges by a fixed radius whatever its size (and is open at the
// bottom). A figure is a quad's four corners, -1 to 1: its shader poses and
// paints the little person on it. Every triangle winds counter-clockwise
// seen from outside.

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace platform::backend {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Vec4 aux;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
};

// How finely round shapes are cut: small things need few facets.
enum class Detail : std::uint8_t { Low, High };

MeshData BuildMesh(MeshShape shape, Detail detail);

// Whether a shape comes in more than one detail.
bool HasDetails(MeshShape shape);

// How a renderer's `size` stretches the unit mesh of its shape: the mesh
// shader computes position * scale + (0, cap * capOffset, 0).
struct ShapeScale {
  Vec3 scale{1.0f};
  float capOffset = 0.0f;
};
ShapeScale ScaleFor(MeshShape shape, Vec3 size);

// Half the height of a shape of the given size, from its centre to its bottom.
float ShapeHalfHeight(MeshShape shape, Vec3 size);

}  // namespace platform::backend
