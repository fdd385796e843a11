/*
 * Fills the default bundle; log is declared before haptics, so the recorder's pointer targets a
 * constructed log.
 */
#include "platform/Services.h"

#include "platform/Audio.h"

namespace platform {

Services::Services()
    : settings(std::make_unique<MemorySettings>()),
      haptics(std::make_unique<RecordingHaptics>(&log)),
      audio(std::make_unique<SilentAudioDevice>()) {}

Services::~Services() = default;

}  // namespace platform
