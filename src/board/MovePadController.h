#pragma once
// One pad of the 7 x 4 board. It knows its place in the grid, shows one of
// three looks (normal, selected, proposed) in the colour of a colour id,
// can be made untouchable, and can hold a figure. A bomb pad releases its
// crowd when the wall line reaches the border; in the turn mode a
// selected pad publishes its reach lists and lays out the opponent's path.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace fenceline {

class FenceController;
class People;

class MovePadController : public platform::Component {
 public:
  // ---- Scene settings ----
  platform::Template peoplePre;  // the figure a bomb pad releases
  platform::Ref<platform::WorldLabel> extraText;
  platform::Ref<platform::Object> gotoPos;
  std::vector<platform::Material> selectedColors;    // by colour id
  std::vector<platform::Material> preposedColors;    // by colour id
  platform::Ref<platform::BoxCollider> boxCollider;  // the touch volume
  platform::Ref<platform::MeshRenderer> padNormalMr;
  platform::Ref<platform::MeshRenderer> padSelectedMr;
  platform::Ref<platform::MeshRenderer> padPreposedMr;
  platform::Ref<platform::Object> padNormal;
  platform::Ref<platform::Object> padSelected;
  platform::Ref<platform::Object> padPreposed;
  // The look of the charge (none of it is a rule): the charge on a bomb
  // pad, its animation ("Fuse" while its fuse burns), the fuse's sparks
  // and the burst's flash and smoke.
  platform::Ref<platform::Object> bomb;
  platform::Ref<platform::Animator> bombAnimator;
  platform::Ref<platform::ParticleEffect> fusePs;
  platform::Ref<platform::ParticleEffect> boomPs;

  // ---- State ----
  std::int32_t extraMoves = 0;
  platform::Ref<FenceController> fenceTop;   // low-z edge, set by the board
  platform::Ref<FenceController> fenceSide;  // high-x edge, set by the board
  platform::Ref<People> currentPerson;
  std::int32_t c = -1;  // row, along +z
  std::int32_t r = -1;  // column, along +x
  std::int32_t colorId = -1;

  void Setup(std::int32_t cIs, std::int32_t rIs, std::int32_t extraAm);
  void SetBoom(std::int32_t boomColor);
  void PathShow(std::int32_t colorIs, bool isReal);
  void PathShowHighLight(std::int32_t colorIs, bool isReal);
  void PadHighlighted(std::int32_t colorIs);
  // Selected look, then the four reach lists (Up, Down, Right, Left: up to
  // two pads each, nearest first), every pad in them highlighted.
  void PadSelected(std::int32_t colorIs);
  void Reset();
  void HideAll();
  void ExecutePath(MovePadController& nextCell);
  // Lays out the opponent's three pads toward lower rows; returns the last.
  MovePadController* GetEnPath();
  // Sets the bomb off: 60 figures of this pad's colour burst out of it.
  void GoBoom();

 private:
  platform::Routine GoBoomRout();
  void SetTouch(bool on);
};

}  // namespace fenceline
