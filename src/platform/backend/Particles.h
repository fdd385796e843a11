#pragma once
// The particles of an effect at a given age, worked out afresh each time
// from the effect's settings and seed: nothing is stepped or stored, so
// the picture at any game time is the same however the frames were drawn.

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace platform::backend {

enum class ParticleLook : std::uint8_t { Flake, Dot, Streak, Blob, Glow };

struct Particle {
  Vec3 position;   // offset from the effect's origin: world units, or pixels in screen space
  Vec3 direction;  // unit direction of travel (streaks are drawn along it)
  float size;      // edge length or diameter, same units as position
  float spin;      // radians, for flakes
  Vec4 color;
  ParticleLook look;
};

// Pixels a world unit of speed or spread stands for in a screen-space effect.
inline constexpr float kScreenUnit = 96.0f;

struct ParticleSettings {
  ParticleEffect::Kind kind = ParticleEffect::Kind::Burst;
  Vec4 color{1.0f};
  bool multiColor = false;
  int count = 40;
  float duration = 1.5f;
  float speed = 4.0f;
  float spread = 1.0f;
  bool screenSpace = false;
  std::uint32_t seed = 1;
  float emitOver = 0.0f;
};

ParticleSettings SettingsOf(const ParticleEffect& effect);

// Appends the live particles at `age` seconds after Play to `out`, in the
// effect's own axes (world effects rise along +y).
void EvaluateParticles(const ParticleSettings& settings, double age, std::vector<Particle>& out);

}  // namespace platform::backend
