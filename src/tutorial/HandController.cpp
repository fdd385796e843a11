/*
 * Shows and hides the prompts by fading their alpha, and animates the tap hand with tweens timed
 * by routines. Awake looks up the prompt text that nearly all prompt methods write to, so it must
 * run before them. The drag demonstration is a chain of routines, each cycle starting the next,
 * and dragRout holds the current link so that the stop methods can break the chain.
 */
#include "tutorial/HandController.h"

#include <stdexcept>
#include <string>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "state/Manager.h"

namespace fenceline {

namespace {
constexpr float kFade = 0.2f;
constexpr float kPulseScale = 2.5f;

platform::Vec3 ScreenPointOf(platform::Scene& scene, const platform::Object& target) {
  return scene.RequiredMainCamera().WorldToScreenPoint(target.position());
}
}  // namespace

void HandController::Awake() {
  tapAndDragText = tapAndDrag->GetComponent<platform::Text>();
  // A duration of zero hides the text at once, so no prompt flashes up when the scene opens.
  tapAndDragText->CrossFadeAlpha(0.0f, 0.0f, false);
  anywhereText->CrossFadeAlpha(0.0f, 0.0f, false);
}

// ---- Prompt texts ----

void HandController::StartTapText(bool letGoOn) {
  // tapText is the member here, the prompt configured for the scene.
  tapAndDragText->text = letGoOn ? "TAP TO TURN" : tapText;
  tapAndDragText->CrossFadeAlpha(1.0f, kFade, false);
}

void HandController::StopTapText() { tapAndDragText->CrossFadeAlpha(0.0f, kFade, false); }

void HandController::KillTapText() { tapAndDragText->CrossFadeAlpha(0.0f, 0.0f, false); }

// The parameter hides the member of the same name, so only the text on display changes. The next
// StartTapText(false) brings the configured prompt back.
void HandController::ChangeTapText(const std::string& tapText) { tapAndDragText->text = tapText; }

// Swaps the words without touching the alpha, so they show only while the prompt is already faded
// in.
void HandController::StartLetGo() { tapAndDragText->text = "LET GO TO DROP!"; }

void HandController::EndLetGo() {
  tapAndDragText->CrossFadeAlpha(0.0f, kFade, false);
  StopTapHand();
}

void HandController::PickedUpTextOnly() {
  tapAndDragText->text = "DROP IN SPOT!";
  if (dragRout.IsSet()) dragRout.Stop();
}

void HandController::Dropped() {
  // Set only by StartTute, so it is empty when no tutorial drag was started.
  if (endItem) endItem->SetActive(false);
  tapAndDragText->text = "";
}

void HandController::StartAnywhereText() { anywhereText->CrossFadeAlpha(1.0f, kFade, false); }

void HandController::StopAnywhereText() { anywhereText->CrossFadeAlpha(0.0f, kFade, false); }

// ---- Hand animation of the board ----

platform::Object& HandController::HandAt(int level) const {
  // The negative test comes first because the cast would turn -1 into a huge index. An empty slot
  // is refused just like an index past the end.
  if (level < 0 || static_cast<std::size_t>(level) >= allHands.size() || !allHands[static_cast<std::size_t>(level)]) {
    throw std::out_of_range("no hand animation for board " + std::to_string(level));
  }
  return *allHands[static_cast<std::size_t>(level)];
}

void HandController::StartHandAnimation() { HandAt(Manager::instance->level).SetActive(true); }

// Looks the hand up by the level at the time of the call, so call it before the level changes, or
// another board's hand is switched off.
void HandController::StopHandAnimation() { HandAt(Manager::instance->level).SetActive(false); }

// ---- Tap hand demonstrations ----

void HandController::PlaceHandImage(platform::Vec3 screenPoint) { tapHandImage->object().SetPosition(screenPoint); }

void HandController::ScaleTapHand(platform::Vec3 to, platform::LoopType loop) {
  // Takes 0.2 seconds, which the waits after it in DragCycleRout match.
  scene().tweens().ScaleTo(
      *tapHand, {.x = to.x, .y = to.y, .z = to.z, .time = 0.2f, .ease = platform::Ease::Linear, .loopType = loop});
}

void HandController::StartTapHand(platform::Object& firstBand, bool longDist) {
  Log("StartTapHand ----- ");
  // Pixels subtracted from the target's screen height: a target at y 900 puts the hand at 720, or
  // at 600 with longDist.
  const float offset = longDist ? 300.0f : 180.0f;
  // Starts the pulse from the original size, whatever scale an earlier demonstration left.
  tapHand->localScale = tapHandOrigScale;
  tapHandImage->CrossFadeAlpha(1.0f, kFade, false);
  const platform::Vec3 p = ScreenPointOf(scene(), firstBand);
  PlaceHandImage({p.x, p.y - offset, p.z});
  ScaleTapHand(platform::Vec3(kPulseScale), platform::LoopType::PingPong);
}

void HandController::StopTapHand() {
  tapHandImage->CrossFadeAlpha(0.0f, kFade, false);
  if (dragRout.IsSet()) dragRout.Stop();
}

void HandController::StartTute(platform::Object& handStart, platform::Object& handEnd) {
  StartTapText(false);
  // Remembered so that Dropped can hide the target once the piece is down.
  endItem = handEnd;
  StartTapHandFirst(handStart, false, handEnd, true);
}

void HandController::StartTapHandFirst(platform::Object& firstBand, bool longDist, platform::Object& firstPeg,
                                       bool scaleOn) {
  if (longDist) distAway = 300.0f;  // and it never comes back down
  tapHand->localScale = tapHandOrigScale;
  // Both points are projected once and reused by every cycle, so the hand does not follow a camera
  // or target that moves later.
  const platform::Vec3 b = ScreenPointOf(scene(), firstBand);
  const platform::Vec3 g = ScreenPointOf(scene(), firstPeg);
  PlaceHandImage({b.x, b.y - distAway, b.z});
  dragRout = StartRoutine(DragCycleRout(b, g, scaleOn));
}

// One cycle of the drag demonstration; the last step starts the next one.
platform::Routine HandController::DragCycleRout(platform::Vec3 b, platform::Vec3 g, bool scaleOn) {
  // A cycle waits 2.0 seconds in total with scaleOn and 1.4 without, since the three scaling steps
  // add 0.2 each.
  tapHandImage->CrossFadeAlpha(1.0f, kFade, false);
  co_await platform::Wait{0.2f};
  if (scaleOn) {
    ScaleTapHand(platform::Vec3(kPulseScale), platform::LoopType::None);  // the finger presses
    co_await platform::Wait{0.2f};
  }
  co_await platform::Wait{0.2f};
  scene().tweens().MoveTo(tapHandImage->object(),
                          {.x = g.x, .y = g.y, .z = g.z, .time = 0.5f, .ease = platform::Ease::Linear});
  // Lasts as long as the move above, so the hand has arrived before the next step.
  co_await platform::Wait{0.5f};
  co_await platform::Wait{0.2f};
  if (scaleOn) {
    // Lifts the finger and presses again at the end point.
    ScaleTapHand(tapHandOrigScale, platform::LoopType::None);
    co_await platform::Wait{0.2f};
    ScaleTapHand(platform::Vec3(kPulseScale), platform::LoopType::None);
    co_await platform::Wait{0.2f};
  }
  tapHandImage->CrossFadeAlpha(0.0f, kFade, false);
  // Longer than the 0.2 second fade, so the jump back to the start happens unseen.
  co_await platform::Wait{0.3f};
  tapHand->localScale = tapHandOrigScale;
  PlaceHandImage({b.x, b.y - distAway, b.z});
  // Storing the new handle keeps dragRout on the live cycle; otherwise a stop would reach only the
  // finished one.
  dragRout = StartRoutine(DragCycleRout(b, g, scaleOn));
}

void HandController::StartDragHand() {
  // The swipe is shown while the session count is 0 to 2.
  if (Manager::instance->gamesInSession > 2) return;
  tapHandImage->object().SetPosition(origHandPos);
  tapHandImage->CrossFadeAlpha(1.0f, kFade, false);
  StartRoutine(SwipeRout());
}

platform::Routine HandController::SwipeRout() {
  co_await platform::Wait{0.1f};
  platform::Object& hand = tapHandImage->object();
  scene().tweens().MoveTo(hand, {.x = hand.position().x + 150.0f, .time = 0.5f, .ease = platform::Ease::Linear});
  co_await platform::Wait{0.5f};
  // Starting from x 500, the first move ends at 650, and this one then swings between 650 and 350.
  scene().tweens().MoveTo(hand, {.x = hand.position().x - 300.0f,
                                 .time = 1.0f,
                                 .ease = platform::Ease::Linear,
                                 .loopType = platform::LoopType::PingPong});
}

void HandController::StopDragHand() {
  // Same limit as in StartDragHand, so the count must not pass 2 between the two calls.
  if (Manager::instance->gamesInSession > 2) return;
  tapHandImage->CrossFadeAlpha(0.0f, kFade, false);
  StartRoutine(StopDragTweensRout());
}

platform::Routine HandController::StopDragTweensRout() {
  // Waits out the fade, so the hand does not visibly freeze before the tween ends.
  co_await platform::Wait{0.2f};
  scene().tweens().Stop(tapHandImage->object());
}

void HandController::WrongMove() {
  // A repeated wrong move restarts the message; the older routine would otherwise fade it out
  // early.
  if (CantMove.IsSet()) CantMove.Stop();
  CantMove = StartRoutine(CantMoveRout());
}

platform::Routine HandController::CantMoveRout() {
  co_await platform::Wait{0.0f};
  cantMoveText->text = "CAN'T MOVE THERE!";
  cantMoveText->CrossFadeAlpha(1.0f, kFade, false);
  co_await platform::Wait{1.0f};
  cantMoveText->CrossFadeAlpha(0.0f, kFade, false);
}

}  // namespace fenceline
