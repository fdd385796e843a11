#pragma once
// The guidance overlay: the prompt texts, the wrong-move message, one
// hand animation per board, and a tap hand that can demonstrate a tap, a
// drag between two points of the board, or a sideways swipe. Positions of
// its elements are screen points in pixels.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "state/Lists.h"

namespace platform {
class Object;
}

namespace fenceline {

class HandController : public platform::Component {
 public:
  // ---- Scene settings ----
  RefList<platform::Object> allHands;  // one per board, indexed by Manager::level
  platform::Ref<platform::Object> tapHand;
  platform::Ref<platform::Image> tapHandImage;
  platform::Ref<platform::Object> tapAndDrag;
  platform::Ref<platform::Text> anywhereText;
  platform::Ref<platform::Text> cantMoveText;
  platform::Vec3 tapHandOrigScale{1.0f};
  platform::Vec3 origHandPos{0.0f};
  // The first-rounds prompt; a pack whose levels are not drawn with walls
  // tells its own players what to do.
  std::string tapText = "Swipe to create walls";

  // ---- State ----
  platform::Ref<platform::Text> tapAndDragText;
  platform::RoutineHandle dragRout;
  platform::Ref<platform::Object> endItem;
  platform::RoutineHandle CantMove;
  float distAway = 0.0f;

  void Awake() override;

  // ---- Prompt texts ----
  void StartTapText(bool letGoOn);
  void StartTextOnly() { StartTapText(false); }
  void StartTextOnlyLetGo() { StartTapText(true); }
  void StopTapText();
  void KillTapText();
  void ChangeTapText(const std::string& tapText);
  void StartLetGo();
  void EndLetGo();
  void PickedUpTextOnly();
  void Dropped();
  void StartAnywhereText();
  void StopAnywhereText();

  // ---- Hand animation of the board ----
  void StartHandAnimation();
  void StopHandAnimation();
  void ShowHandAni() { StartHandAnimation(); }
  void HideHandAni() { StopHandAnimation(); }

  // ---- Tap hand demonstrations ----
  void StartTapHand(platform::Object& firstBand, bool longDist);
  void StopTapHand();
  void StartTute(platform::Object& handStart, platform::Object& handEnd);
  void StartTapHandFirst(platform::Object& firstBand, bool longDist, platform::Object& firstPeg, bool scaleOn);
  void StartDragHand();
  void StopDragHand();
  void WrongMove();

 private:
  platform::Routine DragCycleRout(platform::Vec3 b, platform::Vec3 g, bool scaleOn);
  platform::Routine SwipeRout();
  platform::Routine StopDragTweensRout();
  platform::Routine CantMoveRout();
  platform::Object& HandAt(int level) const;
  void PlaceHandImage(platform::Vec3 screenPoint);
  void ScaleTapHand(platform::Vec3 to, platform::LoopType loop);
};

}  // namespace fenceline
