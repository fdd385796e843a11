#include "audio/AudioManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "state/Manager.h"

namespace fenceline {

platform::Ref<AudioManager> AudioManager::instance;

namespace {
constexpr float kZapFloor = 0.25f;    // zaps never come faster than this once a distance is known
constexpr float kFadeInStep = 0.01f;  // volume gained per frame by a fade-in
}  // namespace

void AudioManager::Awake() {
  if (!instance) {
    scene().KeepForProcess(object());
    instance = this;
  } else if (instance.get() != this) {
    // A later scene brought its own copy: the live one keeps playing.
    scene().Remove(object());
  }
  for (auto& s : sounds) s.CreateSource(object());
  fadeRuns_.assign(sounds.size(), 0);
}

bool AudioManager::PrepareNextClip() {
  auto& device = scene().services().audio;
  while (prepared_ < sounds.size()) {
    const Sound& s = sounds[prepared_++];
    if (!s.clip || !device) continue;
    device->Prepare(*s.clip);
    break;
  }
  return prepared_ < sounds.size();
}

// ------------------------------------------------------------- helpers

bool AudioManager::SfxOn() const { return Settings().GetInt("sfx") == 1; }

void AudioManager::Trace(const std::string& text) const { scene().services().log.Record("AUDIO", text); }

std::size_t AudioManager::Find(const std::string& name) const {
  const auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
  if (it == sounds.end()) {
    Log("AudioManager: no sound named \"" + name + "\"");
    return kMissing;
  }
  return static_cast<std::size_t>(it - sounds.begin());
}

platform::AudioSource* AudioManager::SourceOf(std::size_t index) const {
  return index < sounds.size() ? sounds[index].source.get() : nullptr;
}

void AudioManager::SetSoundVolume(std::size_t index, float volume) {
  if (index >= sounds.size()) return;
  sounds[index].volume = volume;
  if (auto* src = SourceOf(index)) src->SetVolume(volume);
}

void AudioManager::PlayFromStart(std::size_t index, bool setLoop, bool loopOn) {
  auto* src = SourceOf(index);
  if (!src) return;
  if (setLoop) src->SetLoop(loopOn);
  src->Play();
}

// ------------------------------------------------------- plain playback

void AudioManager::Play(const std::string& name) {
  Trace("Play " + name);
  if (!SfxOn()) return;
  PlayFromStart(Find(name), false, false);
}

void AudioManager::PlayOneShot(const std::string& name) {
  Trace("PlayOneShot " + name);
  if (!SfxOn()) return;
  const std::size_t i = Find(name);
  if (auto* src = SourceOf(i)) src->PlayOneShot(sounds[i].clip, 1.0f);
}

void AudioManager::PlayLoop(const std::string& name) {
  Trace("PlayLoop " + name);
  if (!SfxOn()) return;
  PlayFromStart(Find(name), true, true);
}

void AudioManager::PlayPop(const std::string& name) {
  Trace("PlayPop " + name);
  if (!SfxOn()) return;
  auto* src = SourceOf(Find(name));
  if (src && !src->isPlaying()) src->Play();
}

void AudioManager::PlayDelay(const std::string& name, float del) {
  Trace(fmt::format("PlayDelay {} {}", name, del));
  if (!SfxOn()) return;
  StartRoutine(PlayDelayRout(name, del, false));
}

void AudioManager::PlayDelay(const std::string& name, float del, bool loopOn) {
  Trace(fmt::format("PlayDelay {} {} {}", name, del, loopOn));
  if (!SfxOn()) return;
  StartRoutine(PlayDelayRout(name, del, loopOn));
}

void AudioManager::PlayLoopDelay(const std::string& name, float del) {
  Trace(fmt::format("PlayLoopDelay {} {}", name, del));
  if (!SfxOn()) return;
  StartRoutine(PlayDelayRout(name, del, true));
}

// The switch was read when the play was asked for; it is not read again.
platform::Routine AudioManager::PlayDelayRout(std::string name, float del, bool loopOn) {
  co_await platform::Wait{del};
  PlayFromStart(Find(name), true, loopOn);
}

void AudioManager::PlayInterval(const std::string& nameIs, float del, std::int32_t id) {
  Trace(fmt::format("PlayInterval {} {} {}", nameIs, del, id));
  if (!SfxOn()) return;
  if (id < 0 || static_cast<std::size_t>(id) >= kIntervalSlots) {
    Log(fmt::format("AudioManager: no interval slot {}", id));
    return;
  }
  const auto slot = static_cast<std::size_t>(id);
  if (intervalBools[slot]) return;
  intervalBools[slot] = true;
  PlayFromStart(Find(nameIs), false, false);
  StartRoutine(IntervalRout(slot, del));
}

platform::Routine AudioManager::IntervalRout(std::size_t id, float del) {
  co_await platform::Wait{del};
  intervalBools[id] = false;
}

// ------------------------------------------------------------ ungated

void AudioManager::Stop(const std::string& name) {
  Trace("Stop " + name);
  if (auto* src = SourceOf(Find(name))) src->Stop();
}

bool AudioManager::IsPlaying(const std::string& name) {
  Trace("IsPlaying " + name);
  const auto* src = SourceOf(Find(name));
  return src && src->isPlaying();
}

void AudioManager::FadeInSound(const std::string& name) {
  Trace("FadeInSound " + name);
  const std::size_t i = Find(name);
  if (i == kMissing) return;
  fadeRuns_.resize(sounds.size());
  // A newer fade-in on the same sound takes over from the older one.
  StartRoutine(FadeInRout(i, ++fadeRuns_[i]));
}

// Climbs from 0 by 0.01 a frame and stays just under 1; it never starts
// playback and never goes back to the entry's scene volume.
platform::Routine AudioManager::FadeInRout(std::size_t index, std::uint32_t run) {
  SetSoundVolume(index, 0.0f);
  for (float i = 0.0f; i < 1.0f; i += kFadeInStep) {
    SetSoundVolume(index, i);
    co_await platform::NextFrame{};
    if (fadeRuns_[index] != run) co_return;
  }
}

// Silent at once, still playing: the rev loops go on under volume 0 until a
// fade-in brings them back. A fade-in still climbing on the sound is ended,
// or it would make the sound audible again.
void AudioManager::StopFade(const std::string& name) {
  Trace("StopFade " + name);
  const std::size_t i = Find(name);
  if (i == kMissing) return;
  fadeRuns_.resize(sounds.size());
  ++fadeRuns_[i];
  SetSoundVolume(i, 0.0f);
}

// -------------------------------------------------------------- zapping

void AudioManager::Zapping() {
  Trace("Zapping");
  if (!SfxOn() || isZapping) return;
  isZapping = true;
  const std::size_t i = Find("Zapping");
  zapTime = 0.0f;
  ZapRout = CreateRoutine(ZapRoutine(i, zapRun_));
  VibeRout = CreateRoutine(VibeRoutine(zapRun_));
  ZapRout.Start();
  VibeRout.Start();
}

// zapTime is read before every wait, so a new interval starts at the next one.
platform::Routine AudioManager::ZapRoutine(std::size_t index, std::uint32_t run) {
  for (;;) {
    co_await platform::Wait{zapTime};
    if (run != zapRun_) co_return;
    if (auto* src = SourceOf(index)) src->PlayOneShot(sounds[index].clip, 1.0f);
  }
}

platform::Routine AudioManager::VibeRoutine(std::uint32_t run) {
  for (;;) {
    co_await platform::Wait{zapTime};
    if (run != zapRun_) co_return;
    const Manager* m = Manager::instance.get();
    const bool styleTicks = m && (m->vibeConfig == 0 || m->vibeConfig == 1);
    if (Settings().GetInt("vibe") == 1 && styleTicks) {
      if (auto& haptics = scene().services().haptics) haptics->LightImpact();
    }
  }
}

void AudioManager::ChangeZap(float distIs) {
  Trace(fmt::format("ChangeZap {}", distIs));
  const Manager* m = Manager::instance.get();
  if (!m) {
    Log("AudioManager: no Manager, zap interval unchanged");
    return;
  }
  const float t = std::max(zapStandard * (distIs / m->beamDist), kZapFloor);
  // A reference distance of 0 (or an infinite distance) gives no usable
  // interval; the zaps keep the one they have.
  if (!std::isfinite(t)) {
    Log(fmt::format("AudioManager: zap interval for distance {} is not finite, unchanged", distIs));
    return;
  }
  zapTime = t;
}

void AudioManager::KillZapping() {
  Trace("KillZapping");
  if (!isZapping) return;
  isZapping = false;
  ++zapRun_;
  // Woken once more at once, each routine finds its run over and ends there.
  for (const auto* rout : {&ZapRout, &VibeRout}) {
    rout->Stop();
    rout->Start();
  }
}

// ----------------------------------------------------------------- rev

void AudioManager::ResetRev() {
  Trace("ResetRev");
  isRevving = true;
}

void AudioManager::RevChange(float percent) {
  Trace(fmt::format("RevChange {}", percent));
  if (percent > 0.1f && !isRevving) {
    isRevving = true;
    FadeInSound("IdleRev");
  } else if (percent <= 0.1f && isRevving) {
    isRevving = false;
    StopFade("IdleRev");
  }
}

void AudioManager::ProcessRev(const std::string& revType) {
  Trace("ProcessRev " + revType);
  if (revType == "High" && !isRevving) {
    isRevving = true;
    FadeInSound("Rev2");
  } else if (revType == "Med" && isRevving) {
    StopFade("Rev2");
    isRevving = false;
    FadeInSound("IdleRev");
  }
}

}  // namespace fenceline
