/*
 * Plays clips as OpenAL sources, keeping a table from voice ids to sources. Play fetches the
 * clip's buffer and a source, new or from the spare list; Stop and Update move finished sources
 * back to that list. Update has to be called regularly, or ended voices go on counting towards the
 * limit.
 */
#include "platform/backend/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::backend {

namespace {
// OpenAL Soft mixes a few hundred sources; past this a new voice is dropped
// rather than failing later in the mixer.
constexpr std::size_t kMaxVoices = 200;
}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::ostream& warnings) {
  // The null name asks for the system's default device.
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    warnings << "fenceline: no sound device could be opened; playing without sound\n";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // On failure the context goes before the device it was made on.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    warnings << "fenceline: the sound device would not start; playing without sound\n";
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

// Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source;
// the context is released before it is destroyed.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  for (auto& [voice, source] : voices_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  for (unsigned s : spare_) alDeleteSources(1, &s);
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned OpenAlAudioDevice::Buffer(const AudioClip& clip) {
  // Clips are scene data that outlive every voice of theirs; the pointer is
  // the clip's identity for the life of the process.
  if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
  const std::vector<float>& samples = clip.samples();  // made now, on first play
  std::vector<std::int16_t> pcm(samples.size());
  // Clamping first keeps loud samples from wrapping: 1.5 becomes 32767, and 0.5 becomes 16384
  // after rounding.
  std::transform(samples.begin(), samples.end(), pcm.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  ALuint buffer = 0;
  // Clears any older error, so that the check below speaks for these calls alone.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    buffer = 0;
  }
  buffers_[&clip] = buffer;  // 0 remembered: a clip the device refuses stays silent
  return buffer;
}

// Returns 0 when the device has no more sources to give.
unsigned OpenAlAudioDevice::TakeSource() {
  if (!spare_.empty()) {
    const unsigned s = spare_.back();
    spare_.pop_back();
    return s;
  }
  ALuint s = 0;
  alGetError();
  alGenSources(1, &s);
  return alGetError() == AL_NO_ERROR ? s : 0;
}

// Gives 0 for a voice that ended, was stopped or never sounded, which makes the setters below do
// nothing for it.
unsigned OpenAlAudioDevice::Source(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : it->second;
}

// A fresh id is returned even when nothing can play; later calls with it are then ignored, so
// callers need no error path.
VoiceId OpenAlAudioDevice::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
  const VoiceId id = ++next_;
  if (clip.frames() == 0 || clip.sampleRate <= 0 || voices_.size() >= kMaxVoices) return id;
  const unsigned buffer = Buffer(clip);
  if (!buffer) return id;
  const unsigned source = TakeSource();
  if (!source) return id;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, std::max(volume, 0.0f));
  // OpenAL rejects a pitch of zero or less, so normal speed stands in.
  alSourcef(source, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // no positional sound: all at the listener
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcePlay(source);
  voices_[id] = source;
  return id;
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second);
  // Detaching the buffer leaves the spare source with no tie to its old clip.
  alSourcei(it->second, AL_BUFFER, 0);
  spare_.push_back(it->second);
  voices_.erase(it);
}

void OpenAlAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (const unsigned s = Source(voice)) alSourcef(s, AL_GAIN, std::max(volume, 0.0f));
}

void OpenAlAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (const unsigned s = Source(voice)) alSourcef(s, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
}

void OpenAlAudioDevice::SetLoop(VoiceId voice, bool loop) {
  if (const unsigned s = Source(voice)) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// A looping voice does not stop by itself, so it keeps its source until Stop is called or its loop
// is turned off.
void OpenAlAudioDevice::Update() {
  if (paused_) return;  // a held voice reads as paused, not stopped, but nothing is due meanwhile
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      alSourcei(it->second, AL_BUFFER, 0);
      spare_.push_back(it->second);
      // Erasing returns the next entry, so the loop advances only in the other branch.
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlAudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& [voice, source] : voices_) {
    // The state is checked because alSourcePlay on a stopped source would start it again from the
    // beginning.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);  // goes on where it was held
  }
}

}  // namespace platform::backend
