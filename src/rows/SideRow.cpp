/*
 * Turns a side row over with its cells and reverses their arrow tags, which happens at once, not
 * when the turn ends.
 */
#include "rows/SideRow.h"

#include "audio/Sounds.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "rows/Cells.h"

namespace fenceline {

void SideRow::Flip() {
  PlayGameSound("Flip");
  for (auto& ref : cells) {
    platform::Object* cell = ref.get();
    if (!cell) continue;
    cell->SetParent(&object());
    platform::Object& marker = MarkerOf(*cell);
    marker.tag = SwappedArrowTag(marker.tag);
  }
  float target = 0.0f;
  if (flipped) {
    flipped = false;
    target = -180.0f;
  } else {
    flipped = true;
    target = 180.0f;
  }
  // The current y and z are carried into the target, so the flip asks for a new x angle only.
  const platform::Vec3 now = object().localEulerAngles();
  scene().tweens().RotateTo(object(), {.rotation = platform::Vec3(target, now.y, now.z),
                                       .time = 0.3f,
                                       .ease = platform::Ease::Linear,
                                       .isLocal = true});
  // Sends 3 or 2, where a row sends 1 or 0, so an arrow can tell the two apart.
  SettleCells(cells, object(), flipped ? 3 : 2);
}

}  // namespace fenceline
