#pragma once
// Small helpers the scene data builds its looks with.
#include <string>

#include "platform/Render.h"

namespace platform {
class Object;
class Scene;
}  // namespace platform

namespace fenceline::content {

platform::MeshRenderer& AddMesh(platform::Object& o, platform::MeshShape shape, platform::Vec3 size,
                                platform::Material m);
platform::Material Mat(std::string name, platform::Vec4 color, float emission = 0.0f, bool outline = false);
// The colour moved a fraction `t` of the way to white.
platform::Vec4 Lighter(platform::Vec4 c, float t);

// The second cue of a figure's colour, readable from above: each colour id
// wears its own mark on its head (0 a dot, 1 a stripe, 2 a diamond, 3 a
// cross), flat on top of it, `top` above the figure's centre, `scale`
// times the crowd's size.
platform::Object& AddFigureMark(platform::Scene& scene, platform::Object& stickman, int id, float top,
                                float scale = 1.0f);
// A little person (MeshShape::Figure) for a figure whose body is a capsule
// `height` tall: drawn a third taller, so that its big head reads, with its
// feet on the capsule's bottom.
platform::MeshRenderer& AddFigureMesh(platform::Object& stickman, float height, float radius, platform::Material m);
// How high above the figure's centre its mark sits: on top of its head,
// sunk a little into it.
float FigureMarkHeight(float height);

}  // namespace fenceline::content
