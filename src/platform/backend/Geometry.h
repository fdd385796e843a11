#pragma once
// The primitive meshes, built once as flat-shaded triangle lists (every
// triangle carries its own face normal, so the lighting shows facets).
//
// Each mesh is of unit measure and the mesh shader sizes it: boxes, quads
// and planes are 1 across; spheres, cylinders and cones have radius 1 and
// height 1; a capsule has hemispheres of radius 1 whose vertices carry a
// `cap` of +1 or -1, which the shader moves apart to the capsule's height
// without stretching the ends.

#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace platform::backend {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  float cap;  // capsule only: which end the vertex moves with
};

std::vector<MeshVertex> BuildMesh(MeshShape shape);

// How a renderer's `size` stretches the unit mesh of its shape: the mesh
// shader computes position * scale + (0, cap * capOffset, 0).
struct ShapeScale {
  Vec3 scale{1.0f};
  float capOffset = 0.0f;
};
ShapeScale ScaleFor(MeshShape shape, Vec3 size);
Vec3 ShapeLocalPoint(MeshShape shape, Vec3 size, const MeshVertex& v);

// Half the height of a shape of the given size, from its centre to its bottom.
float ShapeHalfHeight(MeshShape shape, Vec3 size);

}  // namespace platform::backend
