#pragma once
// Sound through OpenAL Soft: one buffer for each clip (made when the clip
// is prepared or first played, and kept), one source for each voice; voices that have finished
// are given back once a frame. Overlapping one-shots are simply voices of
// their own.

#include <memory>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace platform::backend {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // Opens the default device, or returns nullptr after one warning line on
  // `warnings` (the caller then plays silently).
  static std::unique_ptr<OpenAlAudioDevice> Open(std::ostream& warnings);
  ~OpenAlAudioDevice() override;

  VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Prepare(const AudioClip& clip) override { Buffer(clip); }
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Update() override;
  void SetPaused(bool paused) override;

  std::size_t liveVoices() const { return voices_.size(); }

 private:
  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  unsigned Buffer(const AudioClip& clip);
  unsigned Source(VoiceId voice) const;
  unsigned TakeSource();

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<const AudioClip*, unsigned> buffers_;
  std::unordered_map<VoiceId, unsigned> voices_;  // voice -> source
  std::vector<unsigned> spare_;                   // stopped sources to reuse
  VoiceId next_ = 0;
  bool paused_ = false;
};

}  // namespace platform::backend
