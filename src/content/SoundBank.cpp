#include "content/SoundBank.h"

#include <array>
#include <memory>
#include <span>
#include <string>

#include "audio/AudioManager.h"
#include "audio/Synth.h"

namespace fenceline::content {

namespace {

using F = FilterKind;

// Note pitches of the chimes, Hz.
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kC6 = 1046.50f, kE6 = 1318.51f, kG6 = 1567.98f;

// ---- Drawing the wall line ----

// A short wooden knock: a low body that drops a little in pitch, a higher
// mode and the click of the strike.
void AddFence(Synth& s) {
  s.Add(Tone{.f0 = 190.0f, .f1 = 150.0f, .gain = 1.0f, .env = {0.001f, 0.0f, 0.09f, 4.0f}})
      .Add(Tone{.f0 = 560.0f, .f1 = 500.0f, .gain = 0.45f, .env = {0.001f, 0.0f, 0.04f, 4.0f}})
      .Add(Noise{.gain = 0.5f, .env = {0.0005f, 0.0f, 0.012f, 2.0f}, .filter = {F::BandPass, 1800.0f, 0.0f, 1.2f}})
      .Normalise(0.9f);
}

// A soft rising blip as the path takes another pad.
void SelectPath(Synth& s) {
  s.Add(Tone{.wave = Wave::Triangle, .f0 = 620.0f, .f1 = 880.0f, .env = {0.003f, 0.02f, 0.08f, 2.0f}})
      .Add(Tone{.f0 = 1240.0f, .f1 = 1760.0f, .gain = 0.25f, .env = {0.003f, 0.02f, 0.08f, 2.0f}})
      .Normalise(0.8f);
}

// A dry button click.
void Click(Synth& s) {
  s.Add(Noise{.gain = 0.7f, .env = {0.0005f, 0.0f, 0.006f, 2.0f}, .filter = {F::HighPass, 2500.0f}})
      .Add(Tone{.f0 = 1500.0f, .gain = 0.6f, .env = {0.001f, 0.0f, 0.03f, 3.0f}})
      .Normalise(0.8f);
}

// ---- The bombs ----

// A fuse hiss with sparks; it runs until the burst 0.6 s later.
void PreBoom(Synth& s) {
  const Envelope fuse{0.05f, 0.45f, 0.15f, 1.5f};
  s.Add(Noise{.gain = 1.0f, .env = fuse, .filter = {F::HighPass, 2500.0f, 4000.0f}, .hiss = 0.6f, .pops = 120.0f})
      .Add(Noise{.gain = 0.4f, .env = fuse, .filter = {F::BandPass, 6000.0f, 0.0f, 2.0f}, .hiss = 0.3f})
      .Normalise(0.7f);
}

// The bomb takes the spark: two quick buzzy steps up and a crackle.
void Connected(Synth& s) {
  s.Add(Tone{.wave = Wave::Square,
             .f0 = 440.0f,
             .f1 = 880.0f,
             .gain = 0.5f,
             .env = {0.002f, 0.04f, 0.06f, 2.0f},
             .filter = {F::LowPass, 3000.0f}})
      .Add(Tone{.wave = Wave::Square,
                .at = 0.07f,
                .f0 = 880.0f,
                .f1 = 1320.0f,
                .gain = 0.4f,
                .env = {0.002f, 0.03f, 0.1f, 2.0f},
                .filter = {F::LowPass, 3500.0f}})
      .Add(Noise{.gain = 0.3f, .env = {0.001f, 0.0f, 0.05f, 2.0f}, .filter = {F::BandPass, 3000.0f, 0.0f, 3.0f}})
      .Normalise(0.8f);
}

// A soft low burst: noise closing down to a rumble over a sinking thump.
void ActualBoom(Synth& s) {
  s.Add(Noise{.gain = 1.0f, .env = {0.004f, 0.03f, 0.8f, 2.5f}, .filter = {F::LowPass, 1400.0f, 120.0f, 0.8f}})
      .Add(Tone{.f0 = 75.0f, .f1 = 38.0f, .gain = 0.8f, .env = {0.003f, 0.05f, 0.7f, 2.0f}})
      .Normalise(0.95f);
}

// ---- The turn mode and the floor ----

// A bright three-note sparkle for extra moves.
void ExtraMoves(Synth& s) {
  const std::array<float, 3> notes{kC6, kE6, kG6};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float at = 0.08f * static_cast<float>(i);
    s.Add(Tone{.wave = Wave::Triangle, .at = at, .f0 = notes[i], .gain = 0.6f, .env = {0.002f, 0.02f, 0.25f, 3.0f}});
    s.Add(Tone{.at = at, .f0 = 2.0f * notes[i], .gain = 0.15f, .env = {0.002f, 0.0f, 0.15f, 3.0f}});
  }
  s.Normalise(0.8f);
}

// A swish as a figure turns on an arrow.
void Arrow(Synth& s) {
  s.Add(Noise{.gain = 1.0f, .env = {0.04f, 0.02f, 0.14f, 1.5f}, .filter = {F::BandPass, 500.0f, 2800.0f, 1.5f}})
      .Add(Tone{.f0 = 700.0f, .f1 = 1000.0f, .gain = 0.15f, .env = {0.04f, 0.02f, 0.14f, 1.5f}})
      .Normalise(0.7f);
}

// A sharp metallic stab: inharmonic partials over a hard click.
void Spike(Synth& s) {
  s.Add(Tone{.wave = Wave::Square,
             .f0 = 1180.0f,
             .gain = 0.3f,
             .env = {0.001f, 0.0f, 0.25f, 4.0f},
             .filter = {F::LowPass, 5000.0f}})
      .Add(Tone{.f0 = 1713.0f, .gain = 0.5f, .env = {0.001f, 0.0f, 0.3f, 4.0f}})
      .Add(Tone{.f0 = 2650.0f, .gain = 0.3f, .env = {0.001f, 0.0f, 0.18f, 4.0f}})
      .Add(Noise{.gain = 0.6f, .env = {0.0005f, 0.0f, 0.02f, 2.0f}, .filter = {F::HighPass, 3000.0f}})
      .Normalise(0.8f);
}

// A floor cell crumbling: a run of small dull cracks over a low thump.
void CellBreak(Synth& s) {
  struct Crack {
    float at, cutoff, length, gain;
  };
  constexpr std::array<Crack, 7> cracks{{{0.0f, 2000.0f, 0.06f, 1.0f},
                                         {0.035f, 1400.0f, 0.05f, 0.7f},
                                         {0.08f, 1700.0f, 0.09f, 0.8f},
                                         {0.12f, 1100.0f, 0.07f, 0.6f},
                                         {0.17f, 1500.0f, 0.1f, 0.55f},
                                         {0.23f, 900.0f, 0.08f, 0.45f},
                                         {0.3f, 1200.0f, 0.12f, 0.35f}}};
  for (const Crack& c : cracks) {
    s.Add(Noise{.at = c.at, .gain = c.gain, .env = {0.001f, 0.0f, c.length, 3.0f}, .filter = {F::LowPass, c.cutoff}});
  }
  s.Add(Tone{.f0 = 110.0f, .f1 = 70.0f, .gain = 0.6f, .env = {0.002f, 0.0f, 0.15f, 2.0f}});
  s.Normalise(0.85f);
}

// A row turning over: a falling whoosh that lands with a thump.
void Flip(Synth& s) {
  s.Add(Noise{.gain = 0.8f, .env = {0.06f, 0.04f, 0.18f, 1.5f}, .filter = {F::BandPass, 2200.0f, 400.0f, 1.2f}})
      .Add(Tone{.at = 0.26f, .f0 = 130.0f, .f1 = 90.0f, .gain = 0.7f, .env = {0.002f, 0.0f, 0.12f, 3.0f}})
      .Normalise(0.8f);
}

// ---- Figures and results ----

// Light footsteps, two a lap; each dies out well before the next, so the
// loop has no seam.
void Walk(Synth& s) {
  const std::array<float, 2> steps{0.0f, 0.25f};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const float bright = i == 0 ? 1200.0f : 1500.0f;
    s.Add(Noise{.at = steps[i],
                .gain = i == 0 ? 0.7f : 0.6f,
                .env = {0.002f, 0.0f, 0.05f, 3.0f},
                .filter = {F::LowPass, bright}});
    s.Add(Tone{.at = steps[i], .f0 = 140.0f, .f1 = 90.0f, .gain = 0.5f, .env = {0.002f, 0.0f, 0.06f, 3.0f}});
  }
  s.Normalise(0.7f);
}

// A round won: a rising chime.
void Win(Synth& s) {
  const std::array<float, 4> notes{kC5, kE5, kG5, kC6};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float at = 0.12f * static_cast<float>(i);
    const float ring = i + 1 == notes.size() ? 1.0f : 0.7f;
    s.Add(Tone{.at = at, .f0 = notes[i], .gain = 0.6f, .env = {0.003f, 0.0f, ring, 3.0f}});
    s.Add(Tone{.at = at, .f0 = 2.0f * notes[i], .gain = 0.2f, .env = {0.003f, 0.0f, 0.5f * ring, 3.0f}});
    // The bell's off-key partial, short.
    s.Add(Tone{.at = at, .f0 = 2.76f * notes[i], .gain = 0.1f, .env = {0.002f, 0.0f, 0.2f, 3.0f}});
  }
  s.Normalise(0.85f);
}

// A round lost: a buzz that sags downwards with a tired wobble.
void Fail(Synth& s) {
  const Envelope buzz{0.01f, 0.35f, 0.4f, 1.5f};
  s.Add(Tone{.wave = Wave::Saw,
             .f0 = 220.0f,
             .f1 = 100.0f,
             .gain = 0.7f,
             .env = buzz,
             .filter = {F::LowPass, 1800.0f, 500.0f},
             .vibratoHz = 7.0f,
             .vibratoDepth = 0.02f})
      .Add(Tone{
          .wave = Wave::Square, .f0 = 110.0f, .f1 = 50.0f, .gain = 0.3f, .env = buzz, .filter = {F::LowPass, 800.0f}})
      .Normalise(0.8f);
}

// ---- Zapping and rev ----

// An electric crackle: sparks in a narrow band over a mains-like buzz.
// Short, because it may repeat every frame.
void Zapping(Synth& s) {
  const Envelope zap{0.002f, 0.05f, 0.08f, 2.0f};
  s.Add(Noise{.gain = 1.0f, .env = zap, .filter = {F::BandPass, 3500.0f, 0.0f, 0.9f}, .hiss = 0.3f, .pops = 600.0f})
      .Add(Tone{.wave = Wave::Square, .f0 = 120.0f, .gain = 0.35f, .env = zap, .filter = {F::LowPass, 2500.0f}})
      .Normalise(0.8f);
}

// An engine hum for looping: harmonics of `base` with a throb. The lap is
// one second and every partial and the throb make whole cycles in it, so
// the loop joins without a click.
constexpr float kLap = 1.0f;

void EngineHum(Synth& s, float base, std::span<const float> partials, float throbHz, float throbDepth) {
  for (std::size_t k = 0; k < partials.size(); ++k) {
    s.Add(Tone{.f0 = base * static_cast<float>(k + 1), .gain = partials[k], .env = {0.0f, kLap, 0.0f, 1.0f}});
  }
  s.Throb(throbHz, throbDepth).Normalise(0.8f);
}

void IdleRev(Synth& s) {
  constexpr std::array<float, 6> partials{1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f};
  EngineHum(s, 45.0f, partials, 9.0f, 0.25f);
}

void Rev2(Synth& s) {
  constexpr std::array<float, 8> partials{1.0f, 0.8f, 0.6f, 0.5f, 0.35f, 0.25f, 0.15f, 0.1f};
  EngineHum(s, 90.0f, partials, 15.0f, 0.2f);
}

// A bank entry: the name callers play it by, the volume and pitch its
// source starts with, and the clip's recipe: its length, the seed of its
// noise, and the layers laid onto it.
struct Entry {
  const char* name;
  float volume;
  float pitch;
  float seconds;
  std::uint32_t seed;
  void (*layers)(Synth&);
};

// The bank, in scene order.
constexpr std::array<Entry, 17> kBank{{
    {"Walk", 0.5f, 1.0f, 0.5f, 41, Walk},
    {"Click", 0.7f, 1.0f, 0.06f, 13, Click},
    {"PreBoom", 0.7f, 1.0f, 0.65f, 21, PreBoom},
    {"Connected", 0.6f, 1.0f, 0.22f, 22, Connected},
    {"ActualBoom", 0.9f, 1.0f, 0.9f, 23, ActualBoom},
    {"AddFence", 0.8f, 1.0f, 0.16f, 11, AddFence},
    {"SelectPath", 0.6f, 1.0f, 0.12f, 12, SelectPath},
    {"ExtraMoves", 0.7f, 1.0f, 0.5f, 31, ExtraMoves},
    {"Arrow", 0.6f, 1.0f, 0.22f, 32, Arrow},
    {"Spike", 0.7f, 1.0f, 0.35f, 33, Spike},
    {"CellBreak", 0.8f, 1.0f, 0.5f, 34, CellBreak},
    {"Flip", 0.7f, 1.0f, 0.4f, 35, Flip},
    {"Win", 0.8f, 1.0f, 1.4f, 42, Win},
    {"Fail", 0.7f, 1.0f, 0.8f, 43, Fail},
    {"Zapping", 0.6f, 1.0f, 0.14f, 51, Zapping},
    {"IdleRev", 0.6f, 1.0f, kLap, 52, IdleRev},
    {"Rev2", 0.6f, 1.0f, kLap, 53, Rev2},
}};

// The entry's clip: its length is known at once, its samples are made the
// first time a device asks for them.
std::shared_ptr<const platform::AudioClip> Clip(const Entry& e) {
  return std::make_shared<const platform::AudioClip>(e.name, Synth::kSampleRate,
                                                     Synth::Frames(e.seconds, Synth::kSampleRate), [e] {
                                                       Synth s(e.seconds, e.seed);
                                                       e.layers(s);
                                                       return s.TakeSamples();
                                                     });
}

}  // namespace

std::vector<Sound> NewSoundBank() {
  std::vector<Sound> bank;
  bank.reserve(kBank.size());
  for (const Entry& e : kBank) {
    Sound s;
    s.name = e.name;
    s.clip = Clip(e);
    s.volume = e.volume;
    s.pitch = e.pitch;
    bank.push_back(std::move(s));
  }
  return bank;
}

std::vector<Sound> SynthesiseBank() {
  std::vector<Sound> bank = NewSoundBank();
  for (const Sound& s : bank) s.clip->samples();
  return bank;
}

const std::vector<Sound>& SoundBankEntries() {
  static const std::vector<Sound> bank = NewSoundBank();
  return bank;
}

platform::Object& AddAudioManager(platform::Scene& scene, platform::Object* parent) {
  platform::Object& o = scene.CreateObject("AudioManager", parent);
  o.AddComponent<AudioManager>().sounds = SoundBankEntries();
  return o;
}

}  // namespace fenceline::content
