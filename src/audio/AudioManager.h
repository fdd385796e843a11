#pragma once
// The game's one sound service. It owns the sound bank, gives every entry a
// playback source of its own when it wakes, and plays the entries by name.
// The first copy stays for the whole process; a later copy removes itself.
//
// The "sfx" switch of the settings store gates everything that starts a
// sound; "vibe" and Manager::vibeConfig gate the haptic ticks of zapping.
// Every operation writes one "AUDIO" record (the runner's --trace audio).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace fenceline {

class AudioManager : public platform::Component {
 public:
  static constexpr std::size_t kIntervalSlots = 5;

  static platform::Ref<AudioManager> instance;

  std::vector<Sound> sounds;  // scene data, in bank order
  std::array<bool, kIntervalSlots> intervalBools{};
  platform::RoutineHandle ZapRout;
  platform::RoutineHandle VibeRout;
  bool isZapping = false;
  float zapTime = 0.3f;
  float zapStandard = 0.5f;
  bool isRevving = false;

  void Awake() override;

  // ---- Plain playback (gated by "sfx") ----
  void Play(const std::string& name);
  void PlayOneShot(const std::string& name);
  void PlayLoop(const std::string& name);
  void PlayPop(const std::string& name);
  void PlayDelay(const std::string& name, float del);
  void PlayDelay(const std::string& name, float del, bool loopOn);
  void PlayLoopDelay(const std::string& name, float del);
  void PlayInterval(const std::string& nameIs, float del, std::int32_t id);

  // Gets the next clip of the bank ready on the sound device, so that no
  // sound is synthesised in the middle of a round (the burst frame would
  // stall on it). One clip a call; false once every clip is ready. Writes
  // no record: the game's output does not depend on it.
  bool PrepareNextClip();

  // ---- Not gated ----
  void Stop(const std::string& name);
  bool IsPlaying(const std::string& name);
  void FadeInSound(const std::string& name);
  void StopFade(const std::string& name);

  // ---- Zapping ----
  void Zapping();
  void ChangeZap(float distIs);
  void KillZapping();

  // ---- Engine rev ----
  void ResetRev();
  void RevChange(float percent);
  void ProcessRev(const std::string& revType);

 private:
  static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

  std::size_t prepared_ = 0;  // clips of `sounds` made ready so far

  bool SfxOn() const;
  void Trace(const std::string& text) const;
  // Index of the first entry with the name, or kMissing (logged).
  std::size_t Find(const std::string& name) const;
  platform::AudioSource* SourceOf(std::size_t index) const;
  void SetSoundVolume(std::size_t index, float volume);
  void PlayFromStart(std::size_t index, bool setLoop, bool loopOn);

  platform::Routine PlayDelayRout(std::string name, float del, bool loopOn);
  platform::Routine IntervalRout(std::size_t id, float del);
  platform::Routine FadeInRout(std::size_t index, std::uint32_t run);
  platform::Routine ZapRoutine(std::size_t index, std::uint32_t run);
  platform::Routine VibeRoutine(std::uint32_t run);

  // A stopped routine keeps its frame for as long as the service lives, so
  // the fades and the zapping are ended by moving their run number on: a
  // routine that wakes to a newer number ends there, doing nothing more.
  std::vector<std::uint32_t> fadeRuns_;  // per entry
  std::uint32_t zapRun_ = 0;
};

}  // namespace fenceline
