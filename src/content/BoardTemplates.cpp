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

Material Shiny(std::string name, Vec4 color, float gloss) {
  Material m = Mat(std::move(name), color);
  m.gloss = gloss;
  return m;
}

// ---- The board's look ----
// A cool periwinkle board on which every figure colour stands out (the
// yellow is lighter than it, the blue and vermillion darker), in squares
// of two tones; a deep indigo slab beneath, whose gutters draw the grid;
// chalk-white walls the player raises, and a border darker than the slab.
constexpr Vec4 kPadColor{0.80f, 0.82f, 0.95f, 1.0f};
constexpr float kPadChecker = 0.07f;
constexpr float kPadBevel = 0.06f;
constexpr Vec4 kSlabColor{0.36f, 0.39f, 0.66f, 1.0f};
constexpr float kSlabDepth = 0.6f;  // shows as the board's front edge from the tilted camera
constexpr Vec4 kWallColor{1.0f, 0.98f, 0.94f, 1.0f};
constexpr Vec4 kBorderColor{0.25f, 0.26f, 0.50f, 1.0f};
constexpr float kWallBevel = 0.035f;
constexpr Vec4 kScorchColor{0.27f, 0.27f, 0.37f, 1.0f};
// The charge: a glossy black ball with a fuse, a third of a pad across.
constexpr float kBombRadius = 0.25f;

// Pads: a tile 1.2 wide, leaving a 0.1 gutter where the walls stand.
constexpr float kPadSize = 1.2f;
constexpr float kPadThickness = 0.1f;
// Walls: visible segments rise 0.8 from below the floor to stand 0.45 tall.
constexpr int kSegments = 5;
constexpr float kWallHeight = 0.6f;  // wall positions stand at this height
constexpr float kSegmentHeight = 0.45f;
constexpr float kSegmentThickness = 0.12f;
// Touch volumes are thin slabs on the floor, where the pads and the edge
// lines are drawn: the tilted camera's ray crosses a slab just where the
// finger sees it, and grazes no neighbour's (across a slab 0.06 thick a ray
// moves under 0.03, short of the 0.05 to the next pad).
constexpr float kTouchSlabThickness = 0.06f;
// An interior wall's touch zone: the middle 0.3 of its 1.3 length, so
// that it stops 0.5 short of each corner and a finger up to 0.5 off
// another line that passes the corner stays out of it; 1.0 across, so that
// a finger up to 0.5 off this line is on it.
constexpr Vec3 kTouchZone{0.3f, kTouchSlabThickness, 1.0f};
// A border wall's zone is long and reaches past the board's edge: no line
// runs beyond it, and a line begun from the edge starts on it.
constexpr Vec3 kBorderTouchZone{1.0f, kTouchSlabThickness, 0.6f};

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

namespace {

// The charge on a bomb pad: a black ball, a metal cap, a short fuse and a
// spark at its tip. It throbs and shakes while the fuse burns ("Fuse"),
// then goes up in a flash and a ring of smoke, with a jolt of the picture.
void AddBomb(Scene& scene, Object& padRoot, MovePadController& pad) {
  Object& bomb = scene.CreateObject("Bomb", &padRoot);
  bomb.localPosition = {0.0f, 0.02f, 0.0f};
  pad.bomb = bomb;
  pad.bombAnimator = bomb.AddComponent<platform::Animator>();

  Object& ball = scene.CreateObject("Charge", &bomb);
  ball.localPosition = {0.0f, kBombRadius * 0.92f, 0.0f};
  AddMesh(ball, MeshShape::Sphere, Vec3(kBombRadius), Shiny("Charge", {0.16f, 0.17f, 0.24f, 1.0f}, 0.9f));

  Object& cap = scene.CreateObject("Cap", &bomb);
  cap.localPosition = {0.0f, kBombRadius * 1.82f, 0.0f};
  AddMesh(cap, MeshShape::Cylinder, {0.085f, 0.09f, 0.085f}, Shiny("Cap", {0.62f, 0.64f, 0.72f, 1.0f}, 0.6f))
      .castShadow = false;

  // The fuse leans back and to the right, where the camera sees it whole.
  Object& fuse = scene.CreateObject("Fuse", &bomb);
  fuse.localPosition = {0.03f, kBombRadius * 1.82f + 0.1f, 0.03f};
  fuse.SetLocalEulerAngles({20.0f, 0.0f, -25.0f});
  AddMesh(fuse, MeshShape::Cylinder, {0.02f, 0.17f, 0.02f}, Mat("FuseCord", {0.86f, 0.74f, 0.52f, 1.0f})).castShadow =
      false;

  Object& tip = scene.CreateObject("Spark", &bomb);
  tip.localPosition = {0.075f, kBombRadius * 1.82f + 0.185f, 0.06f};
  Material spark = Mat("Spark", {1.0f, 0.78f, 0.25f, 1.0f}, 1.6f);
  spark.pulse = 5.0f;
  AddMesh(tip, MeshShape::Sphere, Vec3(0.04f), spark).castShadow = false;
  auto& sparks = tip.AddComponent<platform::ParticleEffect>();
  sparks.kind = platform::ParticleEffect::Kind::Fuse;
  sparks.color = {1.0f, 0.85f, 0.35f, 1.0f};
  sparks.count = 45;
  sparks.duration = 0.6f;  // the fuse burns as long as the bomb waits to go off
  sparks.emitOver = 0.5f;
  sparks.speed = 1.5f;
  pad.fusePs = sparks;
  bomb.SetActive(false);  // shown by SetBoom

  Object& boom = scene.CreateObject("BoomPuff", &padRoot);
  auto& puff = boom.AddComponent<platform::ParticleEffect>();
  puff.kind = platform::ParticleEffect::Kind::Puff;
  puff.color = {0.98f, 0.97f, 1.0f, 0.95f};
  puff.count = 26;
  puff.duration = 0.9f;
  puff.speed = 3.2f;
  puff.spread = 0.9f;
  puff.shake = 0.05f;
  pad.boomPs = puff;
}

}  // namespace

Object& PadTemplate(Scene& scene) {
  Object& root = scene.CreateObject("Pad");
  auto& pad = root.AddComponent<MovePadController>();
  for (int id = 0; id < 4; ++id) {
    const Vec4 c = FigurePalette()[static_cast<std::size_t>(id)];
    pad.selectedColors.push_back(Mat("PadSelected" + std::to_string(id), c));
    pad.preposedColors.push_back(Mat("PadProposed" + std::to_string(id), Lighter(c, 0.45f), 0.0f, true));
  }
  for (auto& m : pad.selectedColors) m.gloss = 0.25f;
  const Vec3 tile{kPadSize, kPadThickness, kPadSize};

  Object& normal = scene.CreateObject("PadNormal", &root);
  normal.localPosition = {0.0f, -kPadThickness * 0.5f, 0.0f};
  pad.padNormal = normal;
  Material padLook = Mat("PadNormal", kPadColor);
  padLook.checker = kPadChecker;
  pad.padNormalMr = AddMesh(normal, MeshShape::RoundedBox, tile, padLook);
  pad.padNormalMr->bevel = kPadBevel;
  pad.padNormalMr->castShadow = false;

  // A coloured tile a touch prouder than the others.
  Object& selected = scene.CreateObject("PadSelected", &root);
  selected.localPosition = {0.0f, -kPadThickness * 0.5f + 0.02f, 0.0f};
  pad.padSelected = selected;
  pad.padSelectedMr = AddMesh(selected, MeshShape::RoundedBox, tile, pad.selectedColors[0]);
  pad.padSelectedMr->bevel = kPadBevel;
  pad.padSelectedMr->castShadow = false;
  // Under the coloured tile, the scorched bed a burst charge leaves: it
  // shows once the tile is switched off.
  Object& bed = scene.CreateObject("Scorch", &selected);
  bed.localPosition = {0.0f, -0.02f, 0.0f};
  AddMesh(bed, MeshShape::RoundedBox, {kPadSize * 0.94f, 0.04f, kPadSize * 0.94f}, Mat("Scorch", kScorchColor))
      .castShadow = false;
  selected.SetActive(false);

  AddBomb(scene, root, pad);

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
  box.size = {kPadSize, kTouchSlabThickness, kPadSize};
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
  wall.borderMat = Shiny("BorderWall", kBorderColor, 0.15f);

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
    auto& mr = AddMesh(seg, MeshShape::RoundedBox, {segLength * 0.985f, kSegmentHeight, kSegmentThickness},
                       Shiny("Wall", kWallColor, 0.15f));
    mr.bevel = kWallBevel;
    mr.riseFrom = seg.localPosition.y;  // the slide of SmallFence::Raise, drawn springing
    mr.riseTo = seg.localPosition.y + 0.8f;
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
  hit.center = {0.0f, -kWallHeight, 0.0f};  // on the floor, where the edge line is drawn
  wall.trigger = trigger;

  // The trail's glow on the floor, wider than the wall so that it shows on
  // both sides of it from the tilted camera, and throbbing gently.
  Object& high = scene.CreateObject("Highlighter", &root);
  high.localPosition = {0.0f, 0.02f - kWallHeight, 0.0f};
  Material glow = Mat("WallHighlight", {1.0f, 0.80f, 0.18f, 0.9f}, 0.8f);
  glow.pulse = 1.6f;
  AddMesh(high, MeshShape::Plane, {1.3f, 1.0f, 0.40f}, glow);
  wall.highlighter = high;
  high.SetActive(false);

  Object& newHigh = scene.CreateObject("NewHigh", &root);
  newHigh.localPosition = {0.0f, 0.025f - kWallHeight, 0.0f};
  AddMesh(newHigh, MeshShape::Plane, {1.3f, 1.0f, 0.2f}, Mat("WallNewHighlight", {1.0f, 1.0f, 1.0f, 0.9f}, 0.8f));
  wall.newHigh = newHigh;
  newHigh.SetActive(false);

  Object& dust = scene.CreateObject("Dust", &root);
  dust.localPosition = {0.0f, -kWallHeight, 0.0f};
  auto& puffs = dust.AddComponent<platform::ParticleEffect>();
  puffs.kind = platform::ParticleEffect::Kind::Dust;
  puffs.color = {0.93f, 0.90f, 0.86f, 0.7f};
  puffs.count = 14;
  puffs.duration = 0.6f;
  puffs.emitOver = 0.15f;  // along with the segments, one after another
  puffs.speed = 1.0f;
  puffs.spread = 1.3f;
  wall.dustPs = puffs;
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
  auto& body = AddFigureMesh(stick, kFigureHeight, kFigureRadius, Mat("Figure", {0.5f, 0.5f, 0.5f, 1.0f}));

  auto& look = root.AddComponent<CrowdLook>();
  root.AddComponent<CrowdPhysics>();
  // Marks small enough that the body's colour still shows around them.
  const float top = FigureMarkHeight(kFigureHeight);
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
    Material m = Mat("Person" + std::to_string(id), FigurePalette()[static_cast<std::size_t>(id)]);
    m.gloss = 0.2f;
    person.peopleColors.push_back(m);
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
  // The board's slab: its top just under the pad tiles, its front edge
  // showing below the near row.
  auto& look = AddMesh(root, MeshShape::RoundedBox, {5.5f, kSlabDepth, 9.4f}, Mat("Floor", kSlabColor));
  look.offset = {0.0f, 0.09f - kSlabDepth * 0.5f, 0.0f};
  look.bevel = 0.12f;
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
