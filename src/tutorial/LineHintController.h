#pragma once
// The hint a player asks for: it lights the next wall of a shortest line
// that goes on from the walls already drawn and keeps the colours apart,
// or says that the line can no longer part them. Nothing shows unasked.
//
// The light is the wall position's second highlight (`newHigh`); it goes
// out when the line moves on, when the bombs go off or with the board.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

namespace fenceline {

class DragDirCreate;
class FenceController;

class LineHintController : public platform::Component {
 public:
  static constexpr const char* kNoWayText = "No way to split them now: finish the line to try again";

  // ---- Scene settings ----
  platform::Ref<DragDirCreate> dragDir;
  platform::Ref<platform::Text> messageText;
  float messageSeconds = 2.5f;  // the message shows this long before it fades

  // ---- State ----
  platform::Ref<FenceController> litWall;  // the wall the hint lights, if any
  std::int32_t litAtMoves = -1;            // the line's wall count when it was lit
  platform::RoutineHandle MessageRout;

  void Awake() override;
  void Update() override;

  // What the hint button (and a key) calls. Only while walls are being
  // drawn on a board with bombs, and input is open.
  void ShowHint();
  // Puts the light out.
  void HideHint();

 private:
  platform::Routine NoWayRout();
};

}  // namespace fenceline
