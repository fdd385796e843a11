#pragma once
// Rendering state. The game only ever sets state on these components;
// the window backend reads it each frame and draws, and the headless run
// keeps the very same state, so a round behaves identically with or
// without a window.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A lit material: a colour with alpha. `outline` draws the mesh as a ring
// of its edge only (used for "proposed" looks); `emission` lifts the
// colour above the lighting. The rest is look only: nothing in the game
// reads it.
struct Material {
  std::string name;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float emission = 0.0f;
  bool outline = false;
  float gloss = 0.0f;    // a small shiny highlight, 0 (matte) to 1
  float pulse = 0.0f;    // the emission throbs this many times a second; 0: steady
  float checker = 0.0f;  // every other board square is this much darker
  friend bool operator==(const Material&, const Material&) = default;
};

enum class MeshShape : std::uint8_t {
  Box,
  Capsule,
  Sphere,
  Quad,
  Plane,
  Cylinder,
  Cone,
  RoundedBox,
  Figure,
  Mark,
  MarkDot
};

// Draws one primitive mesh centred on its object, scaled by the object's
// world scale times `size`. Box and RoundedBox: size is the full extent;
// Capsule: x is the radius, y the total height; Sphere: x is the radius;
// Cylinder and Cone: x the radius, y the height; Quad/Plane: x by z, lying
// in the object's x-z plane; Figure: a little person y tall, standing on
// the bottom of that height and facing +z; Mark and MarkDot: a flat
// rectangle x by z, or a disc x across, in the object's x-z plane, drawn
// unlit over the figures (the marks on their heads). Switched off with
// SetEnabled.
class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1.0f, 1.0f, 1.0f};
  Vec3 offset{0.0f};  // in the object's local space
  Material material;
  bool castShadow = true;
  // ---- Look only ----
  float bevel = 0.04f;  // RoundedBox: radius of the rounded edges, world units
  // While the object's local y runs up from `riseFrom` to `riseTo` (a
  // linear slide), it is drawn on a springy ease that overshoots a little;
  // equal values: drawn where it is.
  float riseFrom = 0.0f, riseTo = 0.0f;
};

// A text label floating in the world (for example a pad's moves counter),
// drawn facing the camera at the object's position.
class WorldLabel : public Component {
 public:
  std::string text;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float height = 0.4f;  // world units of a capital letter
};

// A particle effect that plays at its object's position. The particles
// themselves are a pure function of the effect's settings, its seed and
// the time since Play, so drawing never needs to step them.
class ParticleEffect : public Component {
 public:
  // Dust: low puffs along the effect's x axis, drifting out to its sides.
  // Puff: a flash and a ring of smoke. Fuse: a sputtering spark.
  enum class Kind : std::uint8_t { Confetti, Burst, Sparks, Dust, Puff, Fuse };
  Kind kind = Kind::Burst;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool multiColor = false;  // confetti: a palette instead of `color`
  int count = 40;
  float duration = 1.5f;     // seconds of one play
  float speed = 4.0f;        // initial spread, world units a second
  float spread = 1.0f;       // size of the emitting area
  bool screenSpace = false;  // positioned in screen pixels (over the UI)
  std::uint32_t seed = 1;
  // ---- Look only ----
  float emitOver = 0.0f;  // particles are born over this many seconds; 0: all at once
  float shake = 0.0f;     // shakes the picture (never the camera itself) this much as it starts

  void Play();
  void Stop();
  bool isPlaying() const;
  int plays() const { return plays_; }
  // Seconds since the last Play, or a negative value if never played.
  double age() const;

 private:
  std::int64_t startFrame_ = -1;
  bool stopped_ = true;
  int plays_ = 0;
};

// The animation player of a figure: plays a named state. The window
// shows each state as its own pose; the state and the frame it began on
// are all the game reads.
class Animator : public Component {
 public:
  void Play(const std::string& state);
  const std::string& state() const { return state_; }
  double stateAge() const;  // seconds in the current state
  int plays() const { return plays_; }

 private:
  std::string state_;
  std::int64_t startFrame_ = 0;
  int plays_ = 0;
};

}  // namespace platform
