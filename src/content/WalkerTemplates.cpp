/*
 * Puts together the object trees of a walker level: floor cells, row handles, walkers and fall
 * areas, each hung under a parent the caller passes in. A cell gets a slab and a marker whatever
 * its kind; the kind then picks the marker's tag and trigger size, and a switch adds the look, the
 * marks and any controller. Marks go on both faces through helpers that take the face as +1 or -1.
 * Cells and handles built under a row object turn with it, so their positions are measured from
 * the row's middle. Controllers are handed references to parts made just before them, which fixes
 * the order of the steps.
 */
#include "content/WalkerTemplates.h"

#include <cmath>

#include "content/BoardTemplates.h"
#include "content/Meshes.h"
#include "figures/People.h"
#include "figures/WalkerMotion.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "rows/ArrowController.h"
#include "rows/CellController.h"

namespace fenceline::content {

namespace {

using platform::Material;
using platform::MeshShape;
using platform::Object;
using platform::Scene;
using platform::Vec3;
using platform::Vec4;

// ---- Looks ----
// Every set has a light face and a dark one, so the way a row is turned
// reads without its colour too.
struct Faces {
  Vec4 up;         // the face that is up as the level is laid out
  Vec4 down;       // the face that comes up when it is turned over
  Vec4 frame;      // the handle's frame on the first face ...
  Vec4 frameDown;  // ... and on the second
};
// The tables are static, so the reference stays good after the call. Fixed cells look the same on
// both sides and leave the frame colours at zero, as only rows and side rows are given handles.
const Faces& FacesOf(CellSet set) {
  static const Faces kFixed{{0.64f, 0.67f, 0.72f, 1.0f}, {0.64f, 0.67f, 0.72f, 1.0f}, {}, {}};
  static const Faces kRow{{0.95f, 0.82f, 0.56f, 1.0f},
                          {0.26f, 0.37f, 0.62f, 1.0f},
                          {0.70f, 0.47f, 0.16f, 1.0f},
                          {0.62f, 0.76f, 1.00f, 1.0f}};
  static const Faces kSide{{0.62f, 0.88f, 0.80f, 1.0f},
                           {0.47f, 0.26f, 0.50f, 1.0f},
                           {0.10f, 0.52f, 0.45f, 1.0f},
                           {0.88f, 0.66f, 0.92f, 1.0f}};
  switch (set) {
    case CellSet::Row:
      return kRow;
    case CellSet::SideRow:
      return kSide;
    default:
      return kFixed;
  }
}
constexpr Vec4 kGlyph{0.99f, 0.99f, 0.97f, 1.0f};
constexpr Vec4 kSteel{0.72f, 0.74f, 0.78f, 1.0f};
constexpr Vec4 kSpikeBed{0.47f, 0.11f, 0.10f, 1.0f};
constexpr Vec4 kIce{0.80f, 0.93f, 0.99f, 1.0f};
constexpr Vec4 kIceEdge{0.55f, 0.74f, 0.86f, 1.0f};
constexpr Vec4 kCrack{0.20f, 0.30f, 0.40f, 1.0f};
constexpr Vec4 kEndGreen{0.0f, 0.62f, 0.45f, 1.0f};

// The slab is centred on y = 0, so a face sign times this gives that face's height: 0.06 or -0.06.
constexpr float kHalfSlab = kSlabThickness * 0.5f;
constexpr float kFaceLift = 0.004f;  // marks drawn just off the face

// Plain cells fall to the default and keep a marker that carries no rule.
const char* MarkerTag(CellKind kind) {
  switch (kind) {
    case CellKind::ArrowUp:
      return "CellTriggerU";
    case CellKind::ArrowDown:
      return "CellTriggerD";
    case CellKind::ArrowRight:
      return "CellTriggerR";
    case CellKind::ArrowLeft:
      return "CellTriggerL";
    case CellKind::Spike:
      return "CellTrigger";
    case CellKind::Breakable:
      return "CellFall";
    case CellKind::End:
      return "End";
    case CellKind::Void:
      return "FallArea";
    default:
      return "Untagged";
  }
}

// Width of the trigger, 0 for none; the default serves the four arrows, so a new kind needs its
// own case. An arrow's 0.2 reaches 0.1 from the centre and a walker's capsule 0.13, so on a
// straight walk they first overlap 0.23 short of the centre.
float MarkerReach(CellKind kind) {
  switch (kind) {
    case CellKind::Spike:
      return kSpikeVolume;
    case CellKind::Breakable:
      return kBreakVolume;
    case CellKind::End:
      return kEndVolume;
    case CellKind::Void:
      return kFallVolume;
    case CellKind::Plain:
      return 0.0f;
    default:
      return kArrowVolume;
  }
}

// Turn about y that takes +x to the flat direction (dx, dz).
float YawTo(float dx, float dz) { return std::atan2(-dz, dx) * 180.0f / 3.14159265358979f; }

// A flat white arrow on one face, pointing (dx, dz) as seen on that face.
void AddGlyph(Scene& scene, Object& cell, float dx, float dz, float face) {
  Object& glyph = scene.CreateObject(face > 0.0f ? "GlyphTop" : "GlyphBottom", &cell);
  glyph.localPosition = {0.0f, face * (kHalfSlab + kFaceLift), 0.0f};
  glyph.SetLocalEulerAngles({0.0f, YawTo(dx, dz), 0.0f});
  Object& shaft = scene.CreateObject("Shaft", &glyph);
  // The shaft runs from -0.26 to 0.08 and the head from 0.01 to 0.25, so they overlap and leave no
  // gap, and the arrow stays nearly centred on the cell.
  shaft.localPosition = {-0.09f, 0.0f, 0.0f};
  AddMesh(shaft, MeshShape::Box, {0.34f, 0.012f, 0.11f}, Mat("ArrowGlyph", kGlyph)).castShadow = false;
  Object& head = scene.CreateObject("Head", &glyph);
  head.localPosition = {0.13f, 0.0f, 0.0f};
  head.SetLocalEulerAngles({0.0f, 0.0f, -90.0f});  // the cone's axis along +x
  // Scale acts before the turn, and the turn stands the cone's own x upright. Squeezing x
  // therefore thins the head from 0.2 to 0.016 and leaves its length and width alone.
  head.localScale = {0.08f, 1.0f, 1.0f};           // flattened onto the face
  AddMesh(head, MeshShape::Cone, {0.2f, 0.24f, 0.2f}, Mat("ArrowGlyph", kGlyph)).castShadow = false;
}

void AddSpikes(Scene& scene, Object& cell, float face) {
  Object& spikes = scene.CreateObject(face > 0.0f ? "SpikesTop" : "SpikesBottom", &cell);
  spikes.localPosition = {0.0f, face * kHalfSlab, 0.0f};
  // Half a turn about x makes the group's +y point away from the lower face, so the bed and spikes
  // below use the same offsets for both faces.
  if (face < 0.0f) spikes.SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
  // A dark red bed under the points, so the danger reads at a glance.
  Object& bed = scene.CreateObject("SpikeBed", &spikes);
  bed.localPosition = {0.0f, kFaceLift, 0.0f};
  AddMesh(bed, MeshShape::Box, {0.74f, 0.01f, 0.74f}, Mat("SpikeBed", kSpikeBed)).castShadow = false;
  const float h = 0.3f;
  const float at[5][2] = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.0f, 0.0f}, {-0.2f, 0.2f}, {0.2f, 0.2f}};
  for (const auto& p : at) {
    Object& spike = scene.CreateObject("Spike", &spikes);
    // Raised by half its height, the cone stands with its base on the face and its tip 0.36 from
    // the slab's middle.
    spike.localPosition = {p[0], h * 0.5f, p[1]};
    AddMesh(spike, MeshShape::Cone, {0.11f, h, 0.11f}, Mat("Spike", kSteel));
  }
}

void AddChecker(Scene& scene, Object& cell, float face) {
  Object& checker = scene.CreateObject("Checker", &cell);
  checker.localPosition = {0.0f, face * (kHalfSlab + kFaceLift), 0.0f};
  const float step = kCellSize / 3.0f;
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) {
      // Keeps the four corners and the centre, five squares of nine; the slab's green shows in the
      // other four.
      if ((i + k) % 2 != 0) continue;
      Object& square = scene.CreateObject("Square", &checker);
      square.localPosition = {(static_cast<float>(i) - 1.0f) * step, 0.0f, (static_cast<float>(k) - 1.0f) * step};
      AddMesh(square, MeshShape::Box, {step * 0.92f, 0.01f, step * 0.92f}, Mat("EndSquare", kGlyph)).castShadow = false;
    }
  }
}

// The rim a broken cell leaves, with its cracks: hidden until it breaks.
Object& AddCracks(Scene& scene, Object& cell) {
  Object& cracks = scene.CreateObject("Cracks", &cell);
  // The rim pieces are 0.1 wide, so a centre line at 0.40 puts their outer side at 0.45, level
  // with the slab's edge before the slight yaw.
  const float edge = kCellSize * 0.5f - 0.05f;
  // Centre and size on the floor plane, with the yaw in degrees; the height is set where the piece
  // is built.
  struct Piece {
    float x, z, sx, sz, yaw;
  };
  const Piece rim[] = {{edge, 0.05f, 0.1f, 0.72f, 4.0f},
                       {-edge, -0.04f, 0.1f, 0.8f, -3.0f},
                       {0.03f, edge, 0.76f, 0.1f, -5.0f},
                       {-0.05f, -edge, 0.7f, 0.1f, 3.0f}};
  for (const Piece& p : rim) {
    Object& o = scene.CreateObject("Rim", &cracks);
    o.localPosition = {p.x, 0.0f, p.z};
    o.SetLocalEulerAngles({0.0f, p.yaw, 0.0f});
    AddMesh(o, MeshShape::Box, {p.sx, kSlabThickness, p.sz}, Mat("IceRim", kIceEdge));
  }
  const Piece lines[] = {{0.30f, 0.22f, 0.22f, 0.025f, 35.0f},
                         {-0.28f, 0.30f, 0.2f, 0.025f, -50.0f},
                         {-0.31f, -0.25f, 0.24f, 0.025f, 40.0f},
                         {0.27f, -0.30f, 0.18f, 0.025f, -30.0f}};
  for (const Piece& p : lines) {
    for (float face : {1.0f, -1.0f}) {
      Object& o = scene.CreateObject("Crack", &cracks);
      o.localPosition = {p.x, face * (kHalfSlab + kFaceLift), p.z};
      o.SetLocalEulerAngles({0.0f, p.yaw, 0.0f});
      AddMesh(o, MeshShape::Box, {p.sx, 0.01f, p.sz}, Mat("Crack", kCrack)).castShadow = false;
    }
  }
  // Switching off the parent hides every rim and crack piece at once, so showing this one object
  // brings them all back.
  cracks.SetActive(false);
  return cracks;
}

// The slab's two faces, each half the slab thick.
void AddFaces(Object& slab, Scene& scene, const Faces& faces) {
  Object& top = scene.CreateObject("FaceUp", &slab);
  // Each half is 0.06 thick and centred 0.03 from the middle, so the two meet at y = 0 and
  // together fill the collider's box.
  top.localPosition = {0.0f, kHalfSlab * 0.5f, 0.0f};
  AddMesh(top, MeshShape::Box, {kCellSize, kHalfSlab, kCellSize}, Mat("CellFace", faces.up));
  Object& bottom = scene.CreateObject("FaceDown", &slab);
  bottom.localPosition = {0.0f, -kHalfSlab * 0.5f, 0.0f};
  AddMesh(bottom, MeshShape::Box, {kCellSize, kHalfSlab, kCellSize}, Mat("CellFace", faces.down));
}

}  // namespace

Object& BuildCell(Scene& scene, Object& parent, Vec3 at, CellKind kind, CellSet set) {
  Object& cell = scene.CreateObject("Cell", &parent);
  cell.localPosition = at;
  const Faces& faces = FacesOf(set);
  const Vec3 slabSize{kCellSize, kSlabThickness, kCellSize};

  // Child 0: the slab, a solid floor for figures that are not held.
  Object& slab = scene.CreateObject("Slab", &cell);
  // Stays null only for Void, which has no floor to stand on; the Breakable case relies on that
  // when it dereferences the pointer.
  platform::BoxCollider* floor = nullptr;
  if (kind != CellKind::Void) {
    floor = &slab.AddComponent<platform::BoxCollider>();
    floor->size = slabSize;
  }

  // Child 1: the marker.
  Object& marker = scene.CreateObject("Marker", &cell);
  marker.tag = MarkerTag(kind);
  if (const float reach = MarkerReach(kind); reach > 0.0f) {
    auto& volume = marker.AddComponent<platform::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {reach, kMarkerHeight, reach};
  }

  switch (kind) {
    case CellKind::Plain:
      AddFaces(slab, scene, faces);
      break;
    case CellKind::ArrowUp:
    case CellKind::ArrowDown:
    case CellKind::ArrowRight:
    case CellKind::ArrowLeft: {
      // An arrow cell has one box for its slab instead of two coloured halves, so its look is
      // changed by swapping the material. That is why the controller keeps both materials and the
      // renderer.
      auto& arrow = cell.AddComponent<ArrowController>();
      arrow.mat0 = Mat("ArrowLook0", faces.up);
      arrow.mat1 = Mat("ArrowLook1", faces.down);
      arrow.checkDirType = set == CellSet::SideRow ? 0 : 1;
      arrow.baseMr = AddMesh(slab, MeshShape::Box, slabSize, arrow.mat0);
      float dx = 0.0f, dz = 0.0f;
      if (kind == CellKind::ArrowUp) dz = 1.0f;
      if (kind == CellKind::ArrowDown) dz = -1.0f;
      if (kind == CellKind::ArrowRight) dx = 1.0f;
      if (kind == CellKind::ArrowLeft) dx = -1.0f;
      // The face below is drawn mirrored across the row's axis: turned
      // over by a row (tag kept) or a side row (tag swapped), whatever
      // comes up points the way the marker now sends a walker.
      AddGlyph(scene, cell, dx, dz, 1.0f);
      // For a right arrow the lower glyph points to -x. A row's turn reverses x, so it comes up
      // pointing right; a side row's turn reverses z instead, so it comes up pointing left.
      AddGlyph(scene, cell, -dx, dz, -1.0f);
      break;
    }
    case CellKind::Spike:
      AddFaces(slab, scene, faces);
      AddSpikes(scene, cell, 1.0f);
      AddSpikes(scene, cell, -1.0f);
      break;
    case CellKind::Breakable: {
      auto& breakable = cell.AddComponent<CellController>();
      breakable.meshRenderer = AddMesh(slab, MeshShape::Box, slabSize, Mat("Ice", kIce));
      breakable.floorBody = *floor;
      breakable.cracks = AddCracks(scene, cell);
      Object& shards = scene.CreateObject("BreakShards", &cell);
      auto& ps = shards.AddComponent<platform::ParticleEffect>();
      ps.kind = platform::ParticleEffect::Kind::Burst;
      ps.color = kIceEdge;
      ps.count = 28;
      ps.duration = 0.7f;
      ps.speed = 1.6f;
      ps.spread = 0.5f;
      breakable.breakPs = ps;
      break;
    }
    case CellKind::End:
      AddMesh(slab, MeshShape::Box, slabSize, Mat("End", kEndGreen));
      AddChecker(scene, cell, 1.0f);
      AddChecker(scene, cell, -1.0f);
      break;
    case CellKind::Void:
      break;
  }
  return cell;
}

// The row object must sit at the middle of its cells, since everything here is laid out evenly
// about its origin. Any set but SideRow runs along x.
Object& BuildHandle(Scene& scene, Object& row, int length, CellSet set) {
  const Faces& faces = FacesOf(set);
  const bool alongX = set != CellSet::SideRow;
  const float span = static_cast<float>(length) * kCellPitch;
  auto along = [alongX](float a, float across) { return alongX ? Vec3(a, 0.0f, across) : Vec3(across, 0.0f, a); };

  Object& handle = scene.CreateObject(alongX ? "Handle" : "Tab", &row);
  handle.tag = "RowHandle";
  auto& touch = handle.AddComponent<platform::BoxCollider>();
  touch.isTrigger = true;
  const Vec3 size = along(span, kCellPitch * 0.96f);
  // Half of the height is 0.05, which stays inside the slab's 0.06, while a held walker's feet are
  // at 0.07.
  touch.size = {size.x, kHandleHeight, size.z};

  for (float face : {1.0f, -1.0f}) {
    const Vec4 colour = face > 0.0f ? faces.frame : faces.frameDown;
    Object& frame = scene.CreateObject("Frame", &handle);
    frame.localPosition = {0.0f, face * (kHalfSlab + 2.0f * kFaceLift), 0.0f};
    const Vec3 f = along(span - 0.02f, kCellPitch - 0.02f);
    AddMesh(frame, MeshShape::Plane, {f.x, 1.0f, f.z}, Mat("RowFrame", colour, 0.0f, true)).castShadow = false;
    // The grip marks the row's first end: after a turn it is at the other.
    Object& grip = scene.CreateObject("Grip", &handle);
    grip.localPosition = along(-span * 0.5f, 0.0f) + Vec3(0.0f, face * (kHalfSlab + 2.0f * kFaceLift), 0.0f);
    AddMesh(grip, MeshShape::Cylinder, {0.11f, 0.02f, 0.11f}, Mat("RowGrip", colour)).castShadow = false;
  }

  Object& tap = scene.CreateObject("TapPoint", &handle);
  // Three cells give -1 and two give -0.5, the first cell's centre from the middle; a single cell
  // gives 0. As a child of the handle, the point moves to the other end when the row turns over.
  tap.localPosition = along(-(static_cast<float>(length) - 1.0f) * 0.5f * kCellPitch, 0.0f);
  return handle;
}

// The root carries the body and capsule, and the child below it the figure and its facing. `at` is
// set as a local position, so it is a world point only while the parent sits unturned at the
// origin.
People& BuildWalker(Scene& scene, Object& parent, Vec3 at, int colourId, const std::string& startDir) {
  Object& root = scene.CreateObject("Walker", &parent);
  root.localPosition = at;
  auto& rb = root.AddComponent<platform::RigidBody>();
  rb.isKinematic = true;  // walked by its motion driver until something frees it
  rb.mass = 1.0f;
  // With x and z locked, a walker that has been freed can fall or be pushed but does not tip over;
  // it can still turn about y.
  rb.freezeRotationX = true;
  rb.freezeRotationZ = true;
  rb.neverSleep = true;
  auto& capsule = root.AddComponent<platform::CapsuleCollider>();
  capsule.radius = kWalkerRadius;
  capsule.height = kWalkerHeight;
  capsule.friction = 0.3f;

  // The animator sits on the turning child, so a pose leans the way the
  // walker faces.
  Object& stick = scene.CreateObject("Stickman", &root);
  // Any text other than exactly "Left" faces right.
  stick.SetLocalEulerAngles({0.0f, startDir == "Left" ? -90.0f : 90.0f, 0.0f});
  auto& anim = stick.AddComponent<platform::Animator>();
  // The id indexes the palette directly, so it must be one of its entries.
  const Vec4 colour = FigurePalette()[static_cast<std::size_t>(colourId)];
  auto& body = AddFigureMesh(stick, kWalkerHeight, kWalkerRadius, Mat("Figure", colour));
  AddFigureMark(scene, stick, colourId, FigureMarkHeight(kWalkerHeight), 1.8f);

  People& person = AddPeople(scene, root, stick, body, anim);
  person.startDir = startDir;
  person.Setup(colourId);
  anim.Play("IdleStance");

  // After the figure, so that its rules have run when the driver hears of
  // the same volume.
  root.AddComponent<WalkerMotion>().person = person;
  return person;
}

// Same tag and trigger size as a Void cell's marker, but on the object itself, with no slab or
// child. The volume starts 0.6 from the centre of a neighbouring cell, whose slab ends at 0.45.
Object& BuildFallArea(Scene& scene, Object& parent, Vec3 at) {
  Object& area = scene.CreateObject("FallArea", &parent);
  area.tag = "FallArea";
  area.localPosition = at;
  auto& volume = area.AddComponent<platform::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {kFallVolume, kMarkerHeight, kFallVolume};
  return area;
}

}  // namespace fenceline::content
