/*
 * Builds a clip's samples on demand and runs the playback source, which keeps one main voice and a
 * list of overlapping one-shots. Each voice records its start frame and length when it starts, and
 * the playing queries compare these with the scene clock. Play, stop and setting changes update
 * this record and are passed on to the device if there is one.
 */
#include "platform/Audio.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace platform {

const std::vector<float>& AudioClip::samples() const {
  // The recipe is dropped after its one run, so later calls return the stored samples; resize pads
  // a short result with silence or cuts a long one to frames_.
  if (recipe_) {
    samples_ = recipe_();
    samples_.resize(frames_, 0.0f);
    recipe_ = nullptr;
  }
  return samples_;
}

int RecordingAudioDevice::CountPlays(const std::string& clip) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == "Play" && c.clip == clip; }));
}

AudioDevice* AudioSource::device() const { return scene().services().audio.get(); }

bool AudioSource::Sounding(const Voice& v, bool looping) const {
  if (looping) return true;
  const double elapsed = static_cast<double>(scene().clock().frame() - v.startFrame) * scene().clock().step();
  // A pitch of zero or below counts as 1, which keeps the division valid; at pitch 2 a 3 s clip
  // sounds for 1.5 s.
  const double p = pitch_ > 0.0f ? pitch_ : 1.0f;
  return elapsed < v.length / p;
}

bool AudioSource::isPlayingClip() const { return mainOn_ && Sounding(main_, loop_); }

int AudioSource::activeOneShots() const {
  return static_cast<int>(
      std::count_if(shots_.begin(), shots_.end(), [this](const Voice& v) { return Sounding(v, false); }));
}

bool AudioSource::isPlaying() const { return isPlayingClip() || activeOneShots() > 0; }

void AudioSource::SetVolume(float v) {
  volume_ = v;
  if (auto* d = device()) {
    if (mainOn_) d->SetVolume(main_.id, volume_);
    for (const auto& s : shots_) d->SetVolume(s.id, volume_ * s.volumeScale);
  }
}

void AudioSource::SetPitch(float p) {
  pitch_ = p;
  if (auto* d = device(); d && mainOn_) d->SetPitch(main_.id, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  if (loop_ == loop) return;
  // A clip that has already run out does not come back by turning the loop on.
  const bool wasSounding = isPlayingClip();
  loop_ = loop;
  if (!mainOn_) return;
  if (!loop && wasSounding) {
    // Keep the voice going to the end of the current pass.
    const double elapsed = static_cast<double>(scene().clock().frame() - main_.startFrame) * scene().clock().step();
    const double lap = main_.length / (pitch_ > 0.0f ? pitch_ : 1.0f);
    if (lap > 0.0) {
      const double passes = static_cast<double>(static_cast<std::int64_t>(elapsed / lap));
      // Whole passes are skipped so that only the current one counts: with a 2 s lap, a 0.25 s
      // step and 20 frames elapsed (5 s), two passes move the start 16 frames on, leaving 1 s to
      // play.
      main_.startFrame += static_cast<std::int64_t>(passes * lap / scene().clock().step());
    }
  }
  if (loop && !wasSounding) mainOn_ = false;
  if (auto* d = device(); d && mainOn_) d->SetLoop(main_.id, loop_);
}

void AudioSource::Play() {
  if (!clip) return;
  auto* d = device();
  if (mainOn_ && d) d->Stop(main_.id);
  // Without a device the id is 0, but the start frame and length are still kept, so the playing
  // queries work.
  main_ = Voice{d ? d->Play(*clip, volume_, pitch_, loop_) : 0, scene().clock().frame(), clip->length(), clip, 1.0f};
  mainOn_ = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!shot) return;
  // Finished one-shots are cleared out here, before the new one joins, so the list does not grow
  // with every shot played.
  std::erase_if(shots_, [this](const Voice& v) { return !Sounding(v, false); });
  auto* d = device();
  const VoiceId id = d ? d->Play(*shot, volume_ * volumeScale, pitch_, false) : 0;
  shots_.push_back(Voice{id, scene().clock().frame(), shot->length(), shot, volumeScale});
}

void AudioSource::Stop() {
  auto* d = device();
  if (mainOn_ && d) d->Stop(main_.id);
  mainOn_ = false;
  for (const auto& s : shots_) {
    if (d && Sounding(s, false)) d->Stop(s.id);
  }
  shots_.clear();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform
