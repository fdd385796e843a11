#include "content/GameScene.h"

#include "content/SoundBank.h"
#include "platform/Camera.h"

namespace fenceline::content {

void BuildGameScene(platform::Scene& scene, const GameSceneOptions& /*options*/) {
  scene.Build([](platform::Scene& s) {
    platform::Object& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0.0f, 12.0f, 0.0f};
    cam.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    cam.AddComponent<platform::Camera>();
    AddAudioManager(s);
  });
}

}  // namespace fenceline::content
