#pragma once
// The game's small sound synthesiser: every clip of the sound bank is built
// from layers of oscillators and noise, each shaped by an envelope and an
// optional (sweeping) filter, mixed into one mono buffer.
//
// Deterministic: the noise comes from the synthesiser's own generator,
// seeded per clip, so the same recipe gives the same samples on every run
// and leaves the game's random source untouched.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace fenceline {

enum class Wave { Sine, Triangle, Saw, Square };

// Linear attack to full level, a hold, then a release to silence.
// `curve` above 1 makes the release fall fast first and tail off (a knock
// or a bell); 1 is a straight line.
struct Envelope {
  float attack = 0.002f;
  float hold = 0.0f;
  float release = 0.1f;
  float curve = 3.0f;
  float length() const { return attack + hold + release; }
};

enum class FilterKind { None, LowPass, HighPass, BandPass };

// A state-variable filter whose cutoff glides exponentially from `from` to
// `to` over the layer (`to` 0: fixed cutoff).
struct Filter {
  FilterKind kind = FilterKind::None;
  float from = 1000.0f;
  float to = 0.0f;
  float q = 0.7f;
};

struct Tone {
  Wave wave = Wave::Sine;
  float at = 0.0f;  // start, seconds into the clip
  float f0 = 440.0f;
  float f1 = 0.0f;  // pitch at the end of the layer (0: stays at f0); exponential glide
  float gain = 1.0f;
  Envelope env{};
  Filter filter{};
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the pitch
};

struct Noise {
  float at = 0.0f;
  float gain = 1.0f;
  Envelope env{};
  Filter filter{};
  float hiss = 1.0f;  // level of the steady white noise
  float pops = 0.0f;  // random pops a second, mixed over the hiss (crackle)
};

class Synth {
 public:
  static constexpr int kSampleRate = 44100;

  Synth(float seconds, std::uint32_t seed, int sampleRate = kSampleRate);

  Synth& Add(const Tone& tone);
  Synth& Add(const Noise& noise);
  // Multiplies the whole clip by 1 - depth * (0.5 - 0.5 cos): a throb at `hz`.
  Synth& Throb(float hz, float depth);
  // Scales the clip so that its loudest sample is `peak`.
  Synth& Normalise(float peak);

  // Samples in a clip of `seconds` at `sampleRate`, as the constructor
  // makes it.
  static std::size_t Frames(float seconds, int sampleRate = kSampleRate);

  const std::vector<float>& samples() const { return out_; }
  // The samples, handed over; the synthesiser is empty after.
  std::vector<float> TakeSamples();
  platform::AudioClip Take(std::string name);

 private:
  float NextWhite();
  std::size_t Span(float at, float seconds, std::size_t& first) const;

  int rate_;
  std::uint32_t rng_;
  std::vector<float> out_;
};

}  // namespace fenceline
