#pragma once
// Audio: clips, the playback device behind them, and the playback source
// component.
//
// Whether a source is playing is worked out from the game clock and the
// clip's length, never asked of the device, so the headless run knows
// exactly what sounds at every frame. The device only turns the same calls
// into sound (OpenAL), into nothing (silent), or into a list (recording).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

// A mono clip, samples -1..1. It may hold a recipe for its samples instead:
// then its length is known at once and the recipe runs the first time the
// samples are asked for. Only a device that really sounds asks, so a run
// without one never builds them.
class AudioClip {
 public:
  using Recipe = std::function<std::vector<float>()>;

  AudioClip() = default;
  AudioClip(std::string clipName, int rate, std::vector<float> samples)
      : name(std::move(clipName)), sampleRate(rate), frames_(samples.size()), samples_(std::move(samples)) {}
  // `frames` samples, made by `recipe` when first needed.
  AudioClip(std::string clipName, int rate, std::size_t frames, Recipe recipe)
      : name(std::move(clipName)), sampleRate(rate), frames_(frames), recipe_(std::move(recipe)) {}

  std::string name;
  int sampleRate = 44100;

  std::size_t frames() const { return frames_; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frames_) / sampleRate : 0.0; }
  // The samples, made from the recipe the first time; always frames() long.
  const std::vector<float>& samples() const;
  bool built() const { return !recipe_; }

 private:
  std::size_t frames_ = 0;
  mutable std::vector<float> samples_;
  mutable Recipe recipe_;
};

using VoiceId = std::uint32_t;  // 0: none

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts a voice playing `clip` from its start. The clip outlives the voice.
  virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // Housekeeping once a frame (the OpenAL device reclaims finished voices).
  virtual void Update() {}
  // Holds every voice where it is while the game stands still (the window
  // is away), and lets them go on from there. Voices that stay held do not
  // finish, as the game's clock does not move either.
  virtual void SetPaused(bool /*paused*/) {}
  // Gets a clip ready to start without delay. A device that sounds builds
  // the clip's samples and its own copy now, rather than on the first play;
  // one that never sounds has nothing to do.
  virtual void Prepare(const AudioClip& /*clip*/) {}
};

class SilentAudioDevice final : public AudioDevice {
 public:
  VoiceId Play(const AudioClip&, float, float, bool) override { return ++next_; }
  void Stop(VoiceId) override {}
  void SetVolume(VoiceId, float) override {}
  void SetPitch(VoiceId, float) override {}
  void SetLoop(VoiceId, bool) override {}

 private:
  VoiceId next_ = 0;
};

// Keeps every call, for tests.
class RecordingAudioDevice final : public AudioDevice {
 public:
  struct Call {
    std::string op;  // "Play", "Stop", "SetVolume", "SetPitch", "SetLoop", "Prepare"
    VoiceId voice;
    std::string clip;  // for Play
    float value;       // volume for Play/SetVolume, pitch for SetPitch, loop 0/1
  };
  VoiceId Play(const AudioClip& clip, float volume, float, bool loop) override {
    calls.push_back({"Play", ++next_, clip.name, volume});
    (void)loop;
    return next_;
  }
  void Stop(VoiceId v) override { calls.push_back({"Stop", v, {}, 0.0f}); }
  void SetVolume(VoiceId v, float volume) override { calls.push_back({"SetVolume", v, {}, volume}); }
  void SetPitch(VoiceId v, float pitch) override { calls.push_back({"SetPitch", v, {}, pitch}); }
  void SetLoop(VoiceId v, bool loop) override { calls.push_back({"SetLoop", v, {}, loop ? 1.0f : 0.0f}); }
  void Prepare(const AudioClip& clip) override { calls.push_back({"Prepare", 0, clip.name, 0.0f}); }
  std::vector<Call> calls;
  int CountPlays(const std::string& clip) const;

 private:
  VoiceId next_ = 0;
};

// A playback source: one clip with volume, pitch and loop flag, plus
// one-shots that overlap it.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;

  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // Plays the clip from its start; a playing source restarts.
  void Play();
  // Plays `shot` once over whatever the source plays, at volume * scale; not
  // affected by the loop flag. Repeated calls overlap.
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
  // Stops the clip and any one-shots still sounding.
  void Stop();
  // The clip or a one-shot is sounding.
  bool isPlaying() const;
  // The clip itself is sounding (not counting one-shots).
  bool isPlayingClip() const;
  int activeOneShots() const;

  void OnDestroy() override;

 private:
  struct Voice {
    VoiceId id = 0;
    std::int64_t startFrame = 0;
    double length = 0.0;  // seconds of the clip at pitch 1
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
  };
  bool Sounding(const Voice& v, bool looping) const;
  AudioDevice* device() const;

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  Voice main_;
  bool mainOn_ = false;
  std::vector<Voice> shots_;
};

}  // namespace platform
