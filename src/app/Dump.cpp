#include "app/Dump.h"

#include "app/Session.h"
#include "audio/AudioManager.h"

namespace fenceline {

nlohmann::ordered_json DumpState(Session& session) {
  platform::Scene& scene = session.scene();
  nlohmann::ordered_json j;
  j["time"] = std::round(scene.clock().time() * 1000.0) / 1000.0;
  j["frame"] = scene.clock().frame();
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  for (const auto& [key, value] : session.services().settings->values()) settings[key] = value;
  j["settings"] = settings;
  nlohmann::ordered_json playing = nlohmann::ordered_json::array();
  if (const AudioManager* audio = AudioManager::instance.get()) {
    for (const Sound& s : audio->sounds) {
      if (s.source && s.source->isPlaying()) playing.push_back(s.name);
    }
  }
  j["playing"] = playing;
  return j;
}

}  // namespace fenceline
