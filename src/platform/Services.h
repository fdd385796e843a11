#pragma once
// Analytics and haptics services, and the bundle of process services that
// a scene runs against (log, settings store, random source, analytics,
// haptics, audio device).

#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"

namespace platform {

class AudioDevice;

// Local analytics: initialised once, sends nothing anywhere.
class Analytics {
 public:
  void Initialize() { ++initializeCalls_; }
  bool initialized() const { return initializeCalls_ > 0; }
  int initializeCalls() const { return initializeCalls_; }

 private:
  int initializeCalls_ = 0;
};

class Haptics {
 public:
  virtual ~Haptics() = default;
  // The lightest impact the device offers.
  virtual void LightImpact() = 0;
};

// Counts impacts and writes each as a "HAPTIC" record to the log; the
// headless runner prints them with --trace haptics.
class RecordingHaptics final : public Haptics {
 public:
  explicit RecordingHaptics(Log* log = nullptr) : log_(log) {}
  void LightImpact() override {
    ++impacts;
    if (log_) log_->Record("HAPTIC", "LightImpact");
  }
  int impacts = 0;

 private:
  Log* log_;
};

struct Services {
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  Log log;
  std::unique_ptr<SettingsStore> settings;
  Random random;
  Analytics analytics;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<AudioDevice> audio;
};

}  // namespace platform
