#include "content/BoardTemplates.h"

#include <string>

#include "board/FenceController.h"
#include "board/GameBoard.h"
#include "board/MovePadController.h"
#include "board/SmallFence.h"
#include "content/Meshes.h"
#include "figures/CrowdLook.h"
#include "figures/CrowdPhysics.h"
#include "figures/People.h"
#include "figures/WallPhysics.h"
#include "platform/Object.h"
#include "platform/Physics.h"

namespace fenceline::content {

namespace {

using platform::Material;
using platform::MeshRenderer;
using platform::MeshShape;
using platform::Object;
using platform::Scene;
using platform::Vec3;
using platform::Vec4;

// Pads: a tile 1.2 wide, leaving a 0.1 gutter where the walls stand.
constexpr float kPadSize = 1.2f;
constexpr float kPadThickness = 0.1f;
// Walls: visible segments rise 0.8 from below the floor to stand 0.45 tall.
constexpr int kSegments = 5;
constexpr float kWallHeight = 0.6f;  // wall positions stand at this height
constexpr float kSegmentHeight = 0.45f;
constexpr float kSegmentThickness = 0.12f;
// An interior wall's touch zone: the middle 0.3 of its 1.3 length, so
// that it stops 0.5 short of each corner and a finger up to 0.5 off
// another line that passes the corner stays out of it; 1.0 across, so that
// a finger up to 0.5 off this line is on it. Thin, so that a touch ray
// slanting in towards the screen's edges crosses it where it meets the
// board plane.
constexpr Vec3 kTouchZone{0.3f, 0.1f, 1.0f};
// A border wall's zone is long and reaches past the board's edge: no line
// runs beyond it, and a line begun from the edge starts on it.
constexpr Vec3 kBorderTouchZone{1.0f, 0.5f, 0.6f};

}  // namespace

const std::array<Vec4, 4>& FigurePalette() {
  static const std::array<Vec4, 4> kPalette{{
      {0.000f, 0.447f, 0.698f, 1.0f},  // 0 blue
      {0.000f, 0.620f, 0.451f, 1.0f},  // 1 bluish green
      {0.835f, 0.369f, 0.000f, 1.0f},  // 2 vermillion
      {0.941f, 0.894f, 0.259f, 1.0f},  // 3 yellow
  }};
  return kPalette;
}

Object& PadTemplate(Scene& scene) {
  Object& root = scene.CreateObject("Pad");
  auto& pad = root.AddComponent<MovePadController>();
  for (int id = 0; id < 4; ++id) {
    const Vec4 c = FigurePalette()[static_cast<std::size_t>(id)];
    pad.selectedColors.push_back(Mat("PadSelected" + std::to_string(id), c));
    pad.preposedColors.push_back(Mat("PadProposed" + std::to_string(id), Lighter(c, 0.45f), 0.0f, true));
  }
  const Vec3 tile{kPadSize, kPadThickness, kPadSize};

  Object& normal = scene.CreateObject("PadNormal", &root);
  normal.localPosition = {0.0f, -kPadThickness * 0.5f, 0.0f};
  pad.padNormal = normal;
  pad.padNormalMr = AddMesh(normal, MeshShape::Box, tile, Mat("PadNormal", {0.62f, 0.65f, 0.70f, 1.0f}));

  Object& selected = scene.CreateObject("PadSelected", &root);
  selected.localPosition = {0.0f, -kPadThickness * 0.5f + 0.005f, 0.0f};
  pad.padSelected = selected;
  pad.padSelectedMr = AddMesh(selected, MeshShape::Box, tile, pad.selectedColors[0]);
  selected.SetActive(false);

  Object& proposed = scene.CreateObject("PadProposed", &root);
  proposed.localPosition = {0.0f, 0.01f, 0.0f};
  pad.padPreposed = proposed;
  pad.padPreposedMr =
      AddMesh(proposed, MeshShape::Plane, {kPadSize * 0.9f, 1.0f, kPadSize * 0.9f}, pad.preposedColors[0]);
  proposed.SetActive(false);

  Object& touch = scene.CreateObject("MovePad", &root);
  touch.tag = "MovePad";
  auto& box = touch.AddComponent<platform::BoxCollider>();
  box.isTrigger = true;
  box.rayOnly = true;  // only the touch ray looks for pads
  box.size = {kPadSize, 0.2f, kPadSize};
  pad.boxCollider = box;

  Object& go = scene.CreateObject("GotoPos", &root);
  go.localPosition = {0.0f, kFigureHeight * 0.5f, 0.0f};
  pad.gotoPos = go;

  Object& extra = scene.CreateObject("ExtraText", &root);
  extra.localPosition = {0.0f, 0.3f, 0.0f};
  auto& label = extra.AddComponent<platform::WorldLabel>();
  label.color = {0.1f, 0.1f, 0.12f, 1.0f};
  pad.extraText = label;
  extra.SetActive(false);

  pad.peoplePre = FigureTemplate;
  return root;
}

namespace {

Object& MakeWall(Scene& scene, Vec3 touchZone) {
  Object& root = scene.CreateObject("Blocker");
  auto& wall = root.AddComponent<FenceController>();
  wall.borderMat = Mat("BorderWall", {0.22f, 0.25f, 0.32f, 1.0f});

  // The wall model: segments start below the floor and rise 0.8 into view.
  Object& fence = scene.CreateObject("Fence", &root);
  wall.fence = fence;
  const float segLength = 1.3f / kSegments;
  const float risenY = kSegmentHeight * 0.5f - kWallHeight;
  for (int i = 0; i < kSegments; ++i) {
    Object& seg = scene.CreateObject("SmallFence" + std::to_string(i), &fence);
    seg.tag = "SmallFence";
    seg.localPosition = {-0.65f + segLength * (static_cast<float>(i) + 0.5f), risenY - 0.8f, 0.0f};
    auto& sf = seg.AddComponent<SmallFence>();
    auto& mr = AddMesh(seg, MeshShape::Box, {segLength * 0.96f, kSegmentHeight, kSegmentThickness},
                       Mat("Wall", {0.96f, 0.94f, 0.90f, 1.0f}));
    mr.SetEnabled(false);
    // Touch rays see the segments (and pass them by); figures never collide.
    auto& touch = seg.AddComponent<platform::BoxCollider>();
    touch.isTrigger = true;
    touch.rayOnly = true;
    touch.size = {segLength, kSegmentHeight, kSegmentThickness};
    sf.fenceCont = wall;
    sf.mr = mr;
    wall.smallFences.emplace_back(sf);
    wall.smallFencesMrs.emplace_back(mr);
  }
  // The solid body, from the floor up, in the world only while `fence` shows.
  Object& body = scene.CreateObject("WallBody", &fence);
  body.tag = "Fence";
  auto& wb = body.AddComponent<WallPhysics>();
  auto& solid = body.AddComponent<platform::BoxCollider>();
  solid.size = {kWallBodyLength, kWallBodyHeight, kWallBodyThickness};
  solid.center = {0.0f, kWallBodyHeight * 0.5f - kWallHeight, 0.0f};
  solid.friction = kWallBodyFriction;
  solid.restitution = kWallBodyRestitution;
  wb.box = solid;
  wb.borderDepth = kBorderDepth;
  fence.SetActive(false);

  // The touch trigger. Round the corners the input handler goes by the
  // way the swipe turns rather than by the zones.
  Object& trigger = scene.CreateObject("FenceHit", &root);
  trigger.tag = "FenceHit";
  auto& hit = trigger.AddComponent<platform::BoxCollider>();
  hit.isTrigger = true;
  hit.rayOnly = true;  // the swipe's ray finds it; the crowds pass through
  hit.size = touchZone;
  wall.trigger = trigger;

  Object& high = scene.CreateObject("Highlighter", &root);
  high.localPosition = {0.0f, 0.02f - kWallHeight, 0.0f};
  AddMesh(high, MeshShape::Plane, {1.3f, 1.0f, 0.34f}, Mat("WallHighlight", {1.0f, 0.78f, 0.2f, 0.85f}, 0.6f));
  wall.highlighter = high;
  high.SetActive(false);

  Object& newHigh = scene.CreateObject("NewHigh", &root);
  newHigh.localPosition = {0.0f, 0.025f - kWallHeight, 0.0f};
  AddMesh(newHigh, MeshShape::Plane, {1.3f, 1.0f, 0.2f}, Mat("WallNewHighlight", {1.0f, 1.0f, 1.0f, 0.9f}, 0.8f));
  wall.newHigh = newHigh;
  newHigh.SetActive(false);
  return root;
}

}  // namespace

Object& WallTemplate(Scene& scene) { return MakeWall(scene, kTouchZone); }
Object& BorderWallTemplate(Scene& scene) { return MakeWall(scene, kBorderTouchZone); }

Object& FigureTemplate(Scene& scene) {
  Object& root = scene.CreateObject("Person");
  auto& rb = root.AddComponent<platform::RigidBody>();
  rb.mass = 1.0f;
  rb.linearDamping = 0.0f;
  rb.angularDamping = 0.0f;
  rb.freezeRotationX = true;
  rb.freezeRotationZ = true;
  rb.neverSleep = true;
  rb.ccdMotionThreshold = kCcdMotionFactor * kFigureRadius;
  rb.ccdSweptSphereRadius = kCcdSweptFactor * kFigureRadius;
  auto& capsule = root.AddComponent<platform::CapsuleCollider>();
  capsule.radius = kFigureRadius;
  capsule.height = kFigureHeight;
  capsule.friction = kFigureFriction;
  capsule.restitution = kFigureRestitution;
  auto& anim = root.AddComponent<platform::Animator>();

  Object& stick = scene.CreateObject("Stickman", &root);
  auto& body = AddMesh(stick, MeshShape::Capsule, {kFigureRadius, kFigureHeight, kFigureRadius},
                       Mat("Figure", {0.5f, 0.5f, 0.5f, 1.0f}));

  auto& look = root.AddComponent<CrowdLook>();
  root.AddComponent<CrowdPhysics>();
  // Marks small enough that the body's colour still shows around them.
  const float top = kFigureHeight * 0.5f + 0.01f;
  for (int id = 0; id < 4; ++id) {
    Object& hat = AddFigureMark(scene, stick, id, top);
    hat.SetActive(false);
    look.hats.emplace_back(hat);
  }

  AddPeople(scene, root, stick, body, anim);
  return root;
}

People& AddPeople(Scene& scene, Object& root, Object& stick, platform::MeshRenderer& body, platform::Animator& anim) {
  Object& sparks = scene.CreateObject("ArrowSparks", &root);
  auto& ps = sparks.AddComponent<platform::ParticleEffect>();
  ps.kind = platform::ParticleEffect::Kind::Sparks;
  ps.count = 12;
  ps.duration = 0.4f;
  ps.speed = 1.5f;
  ps.spread = 0.1f;

  auto& person = root.AddComponent<People>();
  person.stickMr = body;
  for (int id = 0; id < 4; ++id) {
    person.peopleColors.push_back(Mat("Person" + std::to_string(id), FigurePalette()[static_cast<std::size_t>(id)]));
  }
  person.arrowPs = ps;
  person.rb = root.GetComponent<platform::RigidBody>();
  person.stickman = stick;
  person.charAnimator = anim;
  return person;
}

Object& FloorTemplate(Scene& scene) {
  Object& root = scene.CreateObject("Floor");
  root.tag = "Untagged";
  root.localPosition = {0.0f, -0.1f, -0.1f};
  auto& box = root.AddComponent<platform::BoxCollider>();
  box.size = {5.2f + 2.0f * kBorderDepth + 0.4f, 0.2f, 9.1f + 2.0f * kBorderDepth + 0.4f};
  box.friction = 0.0f;
  box.restitution = 0.0f;
  auto& look = AddMesh(root, MeshShape::Box, {5.5f, 0.2f, 9.4f}, Mat("Floor", {0.30f, 0.33f, 0.40f, 1.0f}));
  look.offset = {0.0f, -0.01f, 0.0f};  // just under the pad tiles
  return root;
}

Object& AddBoard(Scene& scene, Object& levelRoot) {
  Object& floor = scene.Spawn(FloorTemplate, &levelRoot);
  (void)floor;
  Object& board = scene.CreateObject("GameBoard", &levelRoot);
  auto& gb = board.AddComponent<GameBoard>();
  gb.cell = PadTemplate;
  gb.blocker = WallTemplate;
  gb.borderBlocker = BorderWallTemplate;
  return board;
}

}  // namespace fenceline::content
