/*
 * Builds a clip in one float buffer whose length is fixed at construction. Each tone or noise is a
 * layer: Span places it, an oscillator or white noise runs through a filter and an envelope, and
 * the result is summed onto what is already there. Throb and Normalise rework the buffer as it
 * stands, so layers added later escape them. The random state runs on from layer to layer, so
 * reordering noise layers changes their samples. Taking the samples empties the buffer.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace fenceline {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr std::size_t kFilterBlock = 16;  // samples between cutoff updates of a sweep

float EnvelopeAt(const Envelope& e, float t);

// sin(2 pi x) for x in [0, 1) from a table with linear interpolation: far
// cheaper than std::sin per sample and well under a 16-bit step off.
class SineTable {
 public:
  static constexpr std::size_t kSize = 4096;
  SineTable() {
    // One entry beyond the cycle, so that reading i + 1 stays in the table when i is 4095.
    for (std::size_t i = 0; i <= kSize; ++i) table_[i] = std::sin(kTwoPi * static_cast<double>(i) / kSize);
  }
  double operator()(double x) const {
    const double pos = x * kSize;
    const auto i = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(i);
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
  }

 private:
  std::array<double, kSize + 1> table_{};
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// An envelope read once a block and drawn as straight lines in between:
// the curved releases cost a pow per block rather than per sample.
class EnvelopeRun {
 public:
  static constexpr std::size_t kBlock = 16;
  EnvelopeRun(const Envelope& e, int rate, std::size_t length) : e_(e), inv_(1.0 / rate), last_(length - 1) {}
  // Must be called with i rising one by one from 0: the line's two ends are refreshed only at
  // multiples of kBlock.
  float At(std::size_t i) {
    const std::size_t k = i % kBlock;
    if (k == 0) {
      from_ = EnvelopeAt(e_, Time(i));
      to_ = EnvelopeAt(e_, Time(std::min(i + kBlock, last_)));
    }
    return from_ + (to_ - from_) * (static_cast<float>(k) / kBlock);
  }

 private:
  float Time(std::size_t i) const { return static_cast<float>(static_cast<double>(i) * inv_); }
  Envelope e_;
  double inv_;
  std::size_t last_;
  float from_ = 0.0f, to_ = 0.0f;
};

double Wrap(double x) { return x - std::floor(x); }

// A stage of zero length is skipped before its division. With curve 2, halfway through the release
// gives 0.5 squared, 0.25.
float EnvelopeAt(const Envelope& e, float t) {
  if (t < 0.0f) return 0.0f;
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.hold) return 1.0f;
  t -= e.hold;
  if (t >= e.release) return 0.0f;
  const float left = 1.0f - t / e.release;
  return e.curve == 1.0f ? left : std::pow(left, e.curve);
}

// Softens the corners of a naive saw or square so the bright waves do not
// alias into whistles at high pitches.
double PolyBlep(double t, double dt) {
  // Within one sample of the wrap the correction runs from 0 to 1 before it and from -1 to 0 after
  // it. A saw therefore passes through 0 there instead of leaping from 1 to -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double WaveAt(Wave w, double phase, double dt, const SineTable& sine) {
  switch (w) {
    case Wave::Sine:
      return sine(phase);
    case Wave::Triangle:
      return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: {
      // A square also jumps in mid-cycle, so the phase is shifted by half a cycle to put that jump
      // at 0 for the second correction.
      const double half = phase + 0.5 >= 1.0 ? phase - 0.5 : phase + 0.5;
      return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt);
    }
  }
  return 0.0;
}

// Topology-preserving state-variable filter: stable at any cutoff, so the
// sweeps can run right up to the top of the band.
class SvFilter {
 public:
  SvFilter(const Filter& f, int rate, std::size_t length) : f_(f), rate_(rate) {
    const double to = f.to > 0.0f ? f.to : f.from;
    // Cutoff factor per sample, giving a sweep even in octaves; a `to` of 0 or less holds the
    // cutoff at `from`.
    ratio_ = length > 1 ? std::pow(to / f.from, 1.0 / static_cast<double>(length - 1)) : 1.0;
    k_ = 1.0 / std::max(0.05, static_cast<double>(f.q));
  }
  // Sample `i` of the layer.
  float Process(float in, std::size_t i) {
    if (f_.kind == FilterKind::None) return in;
    // The coefficients are zero until the first Tune, so a layer has to begin at sample 0.
    if (i % kFilterBlock == 0) Tune(f_.from * std::pow(ratio_, static_cast<double>(i)));
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (f_.kind) {
      case FilterKind::LowPass:
        return static_cast<float>(v2);
      case FilterKind::HighPass:
        return static_cast<float>(in - k_ * v1 - v2);
      case FilterKind::BandPass:
        return static_cast<float>(v1);
      case FilterKind::None:
        break;
    }
    return in;
  }

 private:
  void Tune(double cutoff) {
    // The tangent below grows without bound towards half the sample rate; at 44100 Hz the cutoff
    // stops at 19845.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * rate_);
    const double g = std::tan(std::numbers::pi * cutoff / rate_);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  Filter f_;
  int rate_;
  double ratio_ = 1.0;
  double k_ = 1.0;
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace

// A zero seed is replaced because xorshift would stay at zero for ever.
Synth::Synth(float seconds, std::uint32_t seed, int sampleRate)
    : rate_(sampleRate), rng_(seed != 0 ? seed : 0x9e3779b9u), out_(Frames(seconds, sampleRate), 0.0f) {}

std::size_t Synth::Frames(float seconds, int sampleRate) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate) + 0.5f);
}

float Synth::NextWhite() {
  // xorshift32: tiny, fast and the same everywhere.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_) * (2.0f / 4294967295.0f) - 1.0f;
}

std::size_t Synth::Span(float at, float seconds, std::size_t& first) const {
  // Rounds to the nearest sample. In a 1000-sample buffer at 1000 Hz, a 0.3 s layer at 0.9 s
  // starts at 900 and is cut from 300 samples to 100.
  first = static_cast<std::size_t>(std::max(0.0f, at) * static_cast<float>(rate_) + 0.5f);
  if (first >= out_.size()) return 0;
  const auto n = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_) + 0.5f);
  return std::min(n, out_.size() - first);
}

Synth& Synth::Add(const Tone& tone) {
  std::size_t first = 0;
  const std::size_t n = Span(tone.at, tone.env.length(), first);
  if (n == 0) return *this;
  const double f1 = tone.f1 > 0.0f ? tone.f1 : tone.f0;
  // Equal ratios per sample: 220 to 880 over three samples gives a factor of 2, so 220, 440, 880.
  // f0 must be above zero.
  const double glide = n > 1 ? std::pow(f1 / tone.f0, 1.0 / static_cast<double>(n - 1)) : 1.0;
  const double inv = 1.0 / rate_;
  SvFilter filter(tone.filter, rate_, n);
  EnvelopeRun env(tone.env, rate_, n);
  const SineTable& sine = Sine();
  double freq = tone.f0;
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(static_cast<double>(i) * inv);
    double f = freq;
    // Vibrato bends only this sample's frequency; `freq` keeps the plain glide, so the wobble does
    // not build up.
    if (tone.vibratoDepth != 0.0f) f *= 1.0 + tone.vibratoDepth * sine(Wrap(tone.vibratoHz * t));
    const double dt = f * inv;
    const float s = static_cast<float>(WaveAt(tone.wave, phase, dt, sine));
    out_[first + i] += tone.gain * env.At(i) * filter.Process(s, i);
    // Summing the steps keeps the wave continuous while the pitch moves, and the wrap keeps the
    // phase inside the sine table's range.
    phase += dt;
    if (phase >= 1.0) phase -= std::floor(phase);
    freq *= glide;
  }
  return *this;
}

Synth& Synth::Add(const Noise& noise) {
  std::size_t first = 0;
  const std::size_t n = Span(noise.at, noise.env.length(), first);
  if (n == 0) return *this;
  // Pops per second become a chance per sample: 441 at 44100 Hz is 0.01.
  const float popChance = noise.pops / static_cast<float>(rate_);
  SvFilter filter(noise.filter, rate_, n);
  EnvelopeRun env(noise.env, rate_, n);
  float pop = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    // Drawn even when hiss is 0, so the hiss level does not shift the random sequence that places
    // the pops.
    float s = noise.hiss * NextWhite();
    if (popChance > 0.0f) {
      // Each pop is a jolt that dies away within a millisecond or so.
      if ((NextWhite() * 0.5f + 0.5f) < popChance) pop = NextWhite() < 0.0f ? -1.0f : 1.0f;
      s += pop;
      pop *= 0.9f;
    }
    out_[first + i] += noise.gain * env.At(i) * filter.Process(s, i);
  }
  return *this;
}

Synth& Synth::Throb(float hz, float depth) {
  const double inv = 1.0 / rate_;
  const SineTable& sine = Sine();
  for (std::size_t i = 0; i < out_.size(); ++i) {
    // The quarter-cycle offset makes this a cosine, so the gain starts at 1. With depth 0.4 it
    // falls to 0.6 half a cycle later and then returns.
    const double c = sine(Wrap(0.25 + hz * static_cast<double>(i) * inv));
    out_[i] *= static_cast<float>(1.0 - depth * (0.5 - 0.5 * c));
  }
  return *this;
}

Synth& Synth::Normalise(float peak) {
  float most = 0.0f;
  for (float s : out_) most = std::max(most, std::abs(s));
  // A silent buffer is left alone, which avoids dividing by zero.
  if (most > 0.0f) {
    const float k = peak / most;
    for (float& s : out_) s *= k;
  }
  return *this;
}

std::vector<float> Synth::TakeSamples() {
  std::vector<float> out = std::move(out_);
  // A moved-from vector has no promised contents; clearing makes it surely empty, so later layers
  // find no room and add nothing.
  out_.clear();
  return out;
}

platform::AudioClip Synth::Take(std::string name) { return platform::AudioClip(std::move(name), rate_, TakeSamples()); }

}  // namespace fenceline
