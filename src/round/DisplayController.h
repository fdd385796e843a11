#pragma once
// The result captions: "complete" with its tick after a won round,
// "try again" after a lost one. Only their alpha is animated.
#include "platform/Component.h"
#include "platform/Ui.h"

namespace platform {
class Object;
}

namespace fenceline {

class DisplayController : public platform::Component {
 public:
  platform::Ref<platform::Object> tryAgain;
  platform::Ref<platform::Text> tryAgainText;
  platform::Ref<platform::Object> complete;
  platform::Ref<platform::Text> completeText;
  platform::Ref<platform::Object> tick;
  platform::Ref<platform::Text> tickText;

  void Awake() override;
  void ShowComplete();
  void ShowTryAgain();

 private:
  platform::Routine CompleteRout();
  platform::Routine TryAgainRout();
};

}  // namespace fenceline
