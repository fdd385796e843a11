#include "app/Dump.h"

#include "app/DumpBoard.h"
#include "app/Session.h"

namespace fenceline {

nlohmann::ordered_json DumpState(Session& session) {
  platform::Scene& scene = session.scene();
  nlohmann::ordered_json j;
  j["time"] = std::round(scene.clock().time() * 1000.0) / 1000.0;
  j["frame"] = scene.clock().frame();
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  for (const auto& [key, value] : session.services().settings->values()) settings[key] = value;
  j["settings"] = settings;
  DumpBoard(j);
  return j;
}

}  // namespace fenceline
