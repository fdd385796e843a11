#include "state/Manager.h"

#include <string>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Settings.h"

namespace fenceline {

platform::Ref<Manager> Manager::instance;

void Manager::Awake() {
  if (!instance) {
    scene().KeepForProcess(object());
    instance = this;
    Log("--------- MANAGER AWAKE -------------");
    SetSaved();
  } else if (instance.get() != this) {
    // A later copy: the live one keeps every value and the store stays as is.
    scene().Remove(object());
  }
}

void Manager::Start() {
  if (instance.get() != this) return;
  scene().services().analytics.Initialize();
  SetData();
}

// Every launch begins from an empty store: progress lasts one process.
void Manager::SetSaved() {
  Log("Manager DeleteAll");
  auto& store = Settings();
  store.DeleteAll();
  for (const auto& k : kSavedKeys) {
    const std::string key(k.key);
    if (!store.HasKey(key)) store.SetInt(key, k.defaultValue);
  }
}

void Manager::SetData() {
  Log("Manager SetData");
  auto& store = Settings();
  level = store.GetInt("currentLevel");
  interLevel = store.GetInt("interLevel");
  realLevel = store.GetInt("realLevel");
  starsCollected = store.GetInt("starsCollected");
  Log("Manager.instance.level " + std::to_string(level));
  Log("Manager.instance.realLevel " + std::to_string(realLevel));
}

}  // namespace fenceline
