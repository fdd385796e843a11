/*
 * Builds the drawn side of figures from mesh renderers and materials. AddFigureMesh and
 * FigureMarkHeight share one stature factor, so a mark placed at the returned height lands on the
 * head that the mesh draws. Both measure from the stickman object, which has to stand at the
 * centre of the figure's capsule.
 */
#include "content/Meshes.h"

#include "platform/Object.h"
#include "platform/Scene.h"

namespace fenceline::content {

using platform::Material;
using platform::MeshRenderer;
using platform::MeshShape;
using platform::Object;
using platform::Vec3;
using platform::Vec4;

MeshRenderer& AddMesh(Object& o, MeshShape shape, Vec3 size, Material m) {
  auto& mr = o.AddComponent<MeshRenderer>();
  mr.shape = shape;
  mr.size = size;
  mr.material = std::move(m);
  return mr;
}

Material Mat(std::string name, Vec4 color, float emission, bool outline) {
  Material m;
  m.name = std::move(name);
  m.color = color;
  m.emission = emission;
  m.outline = outline;
  return m;
}

Vec4 Lighter(Vec4 c, float t) { return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a}; }

Object& AddFigureMark(platform::Scene& scene, Object& stickman, int id, float top, float scale) {
  const Material light = Mat("Mark", {0.97f, 0.97f, 0.95f, 1.0f});
  const Material dark = Mat("MarkDark", {0.12f, 0.12f, 0.14f, 1.0f});  // on yellow, white would vanish
  const float s = scale;
  Object& hat = scene.CreateObject("Hat" + std::to_string(id), &stickman);
  hat.localPosition = {0.0f, top, 0.0f};
  auto mark = [](Object& o, MeshShape shape, Vec3 size, const Material& m) {
    AddMesh(o, shape, size, m).castShadow = false;
  };
  switch (id) {
    case 0:
      mark(hat, MeshShape::MarkDot, {0.075f * s, 1.0f, 0.075f * s}, light);
      break;
    case 1:
      mark(hat, MeshShape::Mark, {0.13f * s, 1.0f, 0.04f * s}, light);
      break;
    case 2:
      // A square turned 45 degrees about the vertical reads as a diamond from above.
      hat.SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
      mark(hat, MeshShape::Mark, {0.075f * s, 1.0f, 0.075f * s}, light);
      break;
    // An id outside 0 to 2 lands here, so a further colour would share the cross.
    default: {
      mark(hat, MeshShape::Mark, {0.13f * s, 1.0f, 0.04f * s}, dark);
      // The same stripe with x and z swapped crosses the first; as a child of the hat it moves
      // with it.
      Object& bar = scene.CreateObject("Bar", &hat);
      mark(bar, MeshShape::Mark, {0.04f * s, 1.0f, 0.13f * s}, dark);
      break;
    }
  }
  return hat;
}

namespace {
constexpr float kStature = 4.0f / 3.0f;  // drawn height over the body's
}

MeshRenderer& AddFigureMesh(Object& stickman, float height, float radius, Material m) {
  const float stature = height * kStature;
  MeshRenderer& mr = AddMesh(stickman, MeshShape::Figure, {radius, stature, radius}, std::move(m));
  // Half the extra height keeps the feet on the capsule's bottom: height 0.6 gives stature 0.8 and
  // offset 0.1, so the lowest point is 0.1 - 0.4 = -0.3.
  mr.offset = {0.0f, (stature - height) * 0.5f, 0.0f};
  return mr;
}

float FigureMarkHeight(float height) {
  const float stature = height * kStature;
  // Mesh offset plus half the stature is the crown, and 3 percent of the stature sinks the mark:
  // height 0.6 gives 0.1 + 0.4 - 0.024 = 0.476.
  return (stature - height) * 0.5f + stature * 0.5f - stature * 0.03f;
}

}  // namespace fenceline::content
