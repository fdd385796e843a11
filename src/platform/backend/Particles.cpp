/*
 * Computes a particle effect directly from its settings and age, with no state kept between
 * frames. EvaluateParticles reseeds a generator for each particle, draws its birth, life and
 * launch values in the same order every time, and moves it by a closed formula for flight with
 * drag. The same seed and age therefore give the same picture, and time may jump or run backwards.
 * Adding or moving a draw changes the later values of that particle.
 */
#include "platform/backend/Particles.h"

#include <algorithm>
#include <cmath>

namespace platform::backend {

namespace {

constexpr float kPi = 3.14159265358979f;

// A small counter-based generator: the n-th draw of particle i of a seed.
struct Draws {
  std::uint64_t state;
  // The index is spread by a large odd constant, so neighbouring particles start from distant
  // states.
  Draws(std::uint32_t seed, int index)
      : state((static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull) {}
  float Next() {  // [0, 1)
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// The bright party colours of confetti.
constexpr Vec4 kPalette[] = {{0.98f, 0.33f, 0.38f, 1.0f}, {1.0f, 0.78f, 0.20f, 1.0f},  {0.25f, 0.75f, 0.45f, 1.0f},
                             {0.24f, 0.56f, 0.98f, 1.0f}, {0.70f, 0.40f, 0.95f, 1.0f}, {1.0f, 0.55f, 0.20f, 1.0f}};

// Position under constant gravity `g` and linear drag `k` after `t`.
Vec3 Flight(Vec3 v0, Vec3 g, float k, float t) {
  // Without drag the formula below would divide by zero, so the plain parabola is used.
  if (k <= 0.0f) return v0 * t + 0.5f * g * t * t;
  const float e = (1.0f - std::exp(-k * t)) / k;
  // The speed tends to g / k: for confetti -4.5 / 1.6, a steady fall of about 2.8 units a second.
  return (v0 - g / k) * e + (g / k) * t;
}
// The time derivative of Flight; the two must change together, or streaks would point off their
// path.
Vec3 FlightVelocity(Vec3 v0, Vec3 g, float k, float t) {
  if (k <= 0.0f) return v0 + g * t;
  return (v0 - g / k) * std::exp(-k * t) + g / k;
}

// An even height and an even angle give an even spread over the sphere. The clamp guards the root
// against rounding below zero.
Vec3 RandomDirection(Draws& d) {
  const float z = d.Range(-1.0f, 1.0f);
  const float a = d.Range(0.0f, 2.0f * kPi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), z, r * std::sin(a)};
}

float FadeOut(float f) {  // 1 until 70% of a life, then down to 0
  // A smooth step: at f = 0.85, x is 0.5 and the result 0.5.
  const float x = std::clamp((f - 0.7f) / 0.3f, 0.0f, 1.0f);
  return 1.0f - x * x * (3.0f - 2.0f * x);
}

}  // namespace

// The values are matched by position, so they must follow the order of ParticleSettings.
ParticleSettings SettingsOf(const ParticleEffect& e) {
  return {e.kind, e.color, e.multiColor, e.count, e.duration, e.speed, e.spread, e.screenSpace, e.seed, e.emitOver};
}

// Appends to `out` without clearing it, and adds nothing before the start or for an empty effect.
void EvaluateParticles(const ParticleSettings& s, double age, std::vector<Particle>& out) {
  if (age < 0.0 || s.duration <= 0.0f || s.count <= 0) return;
  const float unit = s.screenSpace ? kScreenUnit : 1.0f;
  // Screen-space effects live in the x-y plane of the screen, world ones
  // rise along +y and spread over x-z.
  const Vec3 up = Vec3(0.0f, 1.0f, 0.0f);
  for (int i = 0; i < s.count; ++i) {
    Draws d(s.seed, i);
    // Born in turn over emitOver; the lives fit the rest of the duration.
    const float birth = s.emitOver * static_cast<float>(i) / static_cast<float>(s.count);
    // With 4 particles over 2 seconds, number 2 is born at 1; in a duration of 3 it lives 1.2 to 2
    // seconds. The floor keeps the life above zero when emission outlasts the duration.
    const float life = std::max(s.duration - birth, 1e-3f) * d.Range(0.6f, 1.0f);
    const float t = static_cast<float>(age) - birth;
    if (t < 0.0f || t >= life) continue;
    const float f = t / life;
    Particle p{};
    p.color = s.color;
    Vec3 start(0.0f);
    Vec3 v0(0.0f);
    Vec3 g(0.0f);
    float k = 0.0f;
    switch (s.kind) {
      case ParticleEffect::Kind::Confetti: {
        // The square root spreads particles evenly over the disc instead of crowding its centre.
        const float a = d.Range(0.0f, 2.0f * kPi), r = s.spread * std::sqrt(d.Next()) * 0.5f;
        start = s.screenSpace ? Vec3(r * std::cos(a), r * std::sin(a) * 0.3f, 0.0f)
                              : Vec3(r * std::cos(a), 0.0f, r * std::sin(a));
        const float h = d.Range(0.0f, 2.0f * kPi);
        const Vec3 side = s.screenSpace ? Vec3(std::cos(h), 0.0f, 0.0f) : Vec3(std::cos(h), 0.0f, std::sin(h));
        v0 = up * (s.speed * d.Range(0.9f, 1.4f)) + side * (s.speed * d.Range(0.1f, 0.6f));
        g = up * (-9.0f * 0.5f);
        k = 1.6f;
        // A draw of 0.5 picks entry 3. The palette is opaque, so the effect's own alpha is
        // multiplied in.
        if (s.multiColor) p.color = kPalette[static_cast<int>(d.Next() * 6.0f) % 6] * Vec4(1, 1, 1, s.color.a);
        p.size = d.Range(0.10f, 0.17f);
        p.spin = d.Range(0.0f, 2.0f * kPi) + d.Range(-9.0f, 9.0f) * t;
        p.look = ParticleLook::Flake;
        break;
      }
      case ParticleEffect::Kind::Burst: {
        Vec3 dir = RandomDirection(d);
        // The small nudge gives a direction along z, flat on the screen, some length to normalize.
        if (s.screenSpace) dir = glm::normalize(Vec3(dir.x, dir.y, 0.0f) + Vec3(1e-4f, 0.0f, 0.0f));
        start = dir * (s.spread * 0.15f * d.Next());
        v0 = dir * (s.speed * d.Range(0.5f, 1.0f));
        k = 3.0f;
        p.size = d.Range(0.18f, 0.32f) * (1.0f - 0.8f * f);
        p.look = ParticleLook::Dot;
        break;
      }
      case ParticleEffect::Kind::Sparks: {
        Vec3 dir = RandomDirection(d);
        // Folds the height into 0.2 to 1, so sparks fly upwards and keep a length once z is
        // dropped.
        dir.y = std::abs(dir.y) * 0.8f + 0.2f;
        if (s.screenSpace) dir.z = 0.0f;
        dir = glm::normalize(dir);
        start = dir * (s.spread * 0.1f * d.Next());
        v0 = dir * (s.speed * d.Range(1.0f, 1.8f));
        g = up * -9.0f;
        k = 1.0f;
        p.size = d.Range(0.08f, 0.12f);
        p.look = ParticleLook::Streak;
        break;
      }
      case ParticleEffect::Kind::Dust: {
        // Along the emitter's x, puffing out to both sides and a little up.
        const float along = d.Range(-0.5f, 0.5f) * s.spread;
        const float side = d.Next() < 0.5f ? -1.0f : 1.0f;
        start = Vec3(along, d.Range(0.0f, 0.05f), side * d.Range(0.02f, 0.08f));
        v0 = Vec3(d.Range(-0.2f, 0.2f), d.Range(0.3f, 0.8f), side * d.Range(0.4f, 1.0f)) * s.speed;
        g = up * -0.6f;
        k = 4.0f;
        // Swells fast, then slowly: a quarter into its life the first factor is 0.16 of a final
        // 0.24.
        p.size = (0.08f + 0.16f * std::sqrt(f)) * d.Range(0.8f, 1.3f);
        p.color.a *= 1.0f - f;
        p.look = ParticleLook::Blob;
        break;
      }
      case ParticleEffect::Kind::Puff: {
        // The flash skips the shared steps below, so it applies `unit` and its own fade here.
        // Halfway, at 0.125 seconds, it is 1.8 times the spread at a quarter of the alpha.
        if (i == 0) {  // the flash: large, white-hot, gone in a quarter second
          const float x = std::clamp(t / 0.25f, 0.0f, 1.0f);
          p.position = Vec3(0.0f, 0.25f, 0.0f) * unit;
          p.direction = up;
          p.size = s.spread * (1.0f + 1.6f * x) * unit;
          p.color = Vec4(1.0f, 0.93f, 0.62f, s.color.a * (1.0f - x) * (1.0f - x));
          p.look = ParticleLook::Glow;
          p.spin = 0.0f;
          if (x < 1.0f) out.push_back(p);
          continue;
        }
        // Smoke thrown out in a ring, slowing, swelling and thinning.
        const float a = d.Range(0.0f, 2.0f * kPi);
        const Vec3 dir{std::cos(a), d.Range(0.15f, 0.7f), std::sin(a)};
        start = Vec3(dir.x, 0.1f, dir.z) * (s.spread * 0.25f);
        v0 = dir * (s.speed * d.Range(0.6f, 1.0f));
        k = 4.5f;
        g = up * 0.4f;
        p.size = s.spread * (0.35f + 0.55f * std::sqrt(f)) * d.Range(0.7f, 1.2f);
        p.color.a *= (1.0f - f) * (1.0f - f);
        p.look = ParticleLook::Blob;
        break;
      }
      case ParticleEffect::Kind::Fuse: {
        // Sparks spat up and out of the fuse's tip, falling as they die.
        Vec3 dir = RandomDirection(d);
        dir.y = std::abs(dir.y) + 0.6f;
        dir = glm::normalize(dir);
        v0 = dir * (s.speed * d.Range(0.6f, 1.2f));
        g = up * -6.0f;
        k = 2.0f;
        p.size = d.Range(0.05f, 0.09f);
        p.look = ParticleLook::Streak;
        break;
      }
    }
    // The motion is worked out in effect units and scaled once at the end.
    p.position = (start + Flight(v0, g, k, t)) * unit;
    const Vec3 v = FlightVelocity(v0, g, k, t);
    const float speed = glm::length(v);
    p.direction = speed > 1e-5f ? v / speed : up;
    // Uses the unscaled speed, so screen and world streaks stretch alike: at speed 5 the size is
    // multiplied by 2.5.
    if (p.look == ParticleLook::Streak) p.size = p.size * (1.0f + 0.3f * speed);  // length grows with speed
    p.size *= unit;
    // Comes on top of the fading that Dust and Puff have already applied.
    p.color.a *= FadeOut(f);
    out.push_back(p);
  }
}

}  // namespace platform::backend
