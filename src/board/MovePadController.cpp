/*
 * Switches a pad between its looks and runs the steps that start from it. Setup stores the grid
 * place from which PadSelected and GetEnPath find neighbours through GameBoard::PadInPlay, and
 * both publish the pads they find in lists on Manager. The methods that take a colour also store
 * it in colorId, which GoBoomRout later reads for the crowd it spawns.
 */
#include "board/MovePadController.h"

#include <string>

#include "audio/Sounds.h"
#include "board/GameBoard.h"
#include "figures/People.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

void Enable(const platform::Ref<platform::MeshRenderer>& mr, bool on) {
  if (mr) mr->SetEnabled(on);
}

void SetMaterial(const platform::Ref<platform::MeshRenderer>& mr, const platform::Material& m) {
  if (mr) mr->material = m;
}

}  // namespace

void MovePadController::SetTouch(bool on) {
  if (boxCollider) boxCollider->SetEnabled(on);
}

void MovePadController::Setup(std::int32_t cIs, std::int32_t rIs, std::int32_t extraAm) {
  extraMoves = extraAm;
  if (extraAm > 0 && extraText) {
    extraText->text = "+" + std::to_string(extraAm);
    extraText->object().SetActive(true);
  }
  c = cIs;
  r = rIs;
}

void MovePadController::SetBoom(std::int32_t boomColor) {
  PathShow(boomColor, true);
  platform::SetActive(bomb, true);
}

void MovePadController::PathShow(std::int32_t colorIs, bool isReal) {
  colorId = colorIs;
  // at() throws for a colour id without a material, and by then colorId has already changed.
  SetMaterial(padSelectedMr, selectedColors.at(static_cast<std::size_t>(colorIs)));
  // False leaves the touch volume as it was, which is how GetEnPath lays out a path without
  // blocking its pads.
  if (isReal) SetTouch(false);
  Enable(padNormalMr, false);
  platform::SetActive(padSelected, true);
}

void MovePadController::PathShowHighLight(std::int32_t colorIs, bool isReal) {
  colorId = colorIs;
  SetMaterial(padPreposedMr, preposedColors.at(static_cast<std::size_t>(colorIs)));
  if (isReal) SetTouch(false);
  Enable(padNormalMr, false);
  platform::SetActive(padSelected, false);
  platform::SetActive(padPreposed, true);
}

void MovePadController::PadHighlighted(std::int32_t colorIs) {
  colorId = colorIs;
  SetMaterial(padPreposedMr, preposedColors.at(static_cast<std::size_t>(colorIs)));
  SetTouch(true);
  Enable(padNormalMr, false);
  platform::SetActive(padSelected, false);
  platform::SetActive(padPreposed, true);
}

void MovePadController::PadSelected(std::int32_t colorIs) {
  colorId = colorIs;
  SetMaterial(padSelectedMr, selectedColors.at(static_cast<std::size_t>(colorIs)));
  Enable(padNormalMr, false);
  platform::SetActive(padSelected, true);
  platform::SetActive(padPreposed, false);

  Manager& m = *Manager::instance;
  m.highLightList = NewGrid<MovePadController>();
  auto& lists = *m.highLightList;
  lists.resize(4);
  // Rows run upward, so lower ones go in at the front to keep the nearest first. From c = 3,
  // lists[1] becomes rows 2, 1 and lists[0] rows 4, 5.
  for (int k = c - 2; k <= c + 2; ++k) {
    if (k < 0 || k > 6 || k == c) continue;
    MovePadController* pad = GameBoard::PadInPlay(k, r);
    if (!pad) continue;
    if (k < c)
      lists[1].insert(lists[1].begin(), pad);
    else
      lists[0].emplace_back(pad);
    pad->PadHighlighted(colorIs);
  }
  // The same walk over columns. From r = 0, lists[3] stays empty and lists[2] holds columns 1, 2.
  for (int k = r - 2; k <= r + 2; ++k) {
    if (k < 0 || k > 3 || k == r) continue;
    MovePadController* pad = GameBoard::PadInPlay(c, k);
    if (!pad) continue;
    if (k < r)
      lists[3].insert(lists[3].begin(), pad);
    else
      lists[2].emplace_back(pad);
    pad->PadHighlighted(colorIs);
  }
}

void MovePadController::Reset() {
  SetTouch(true);
  Enable(padNormalMr, true);
  platform::SetActive(padSelected, false);
  platform::SetActive(padPreposed, false);
}

// Switches off the padNormal object as well as its renderer. Reset turns on the renderer alone, so
// it does not fully undo this.
void MovePadController::HideAll() {
  SetTouch(false);
  Enable(padNormalMr, false);
  platform::SetActive(padSelected, false);
  platform::SetActive(padPreposed, false);
  platform::SetActive(padNormal, false);
}

void MovePadController::ExecutePath(MovePadController& nextCell) {
  if (People* p = currentPerson.get()) p->ExecutePath(nextCell);
}

// usedCells includes this pad, pathPads does not. From c = 5 the result is the pad in row 2. From
// c = 2 the walk ends after rows 1 and 0 and returns nullptr, with those two pads already
// highlighted and listed.
MovePadController* MovePadController::GetEnPath() {
  Manager& m = *Manager::instance;
  m.pathPads = NewList<MovePadController>();
  PathShow(1, false);
  m.usedCells = NewList<MovePadController>();
  m.usedCells->emplace_back(this);
  MovePadController* last = nullptr;
  for (int d = 1; d <= 3; ++d) {
    MovePadController* pad = GameBoard::PadInPlay(c - d, r);
    if (!pad) return nullptr;  // the path needs three pads toward lower rows
    m.pathPads->emplace_back(pad);
    pad->PathShowHighLight(1, false);
    m.usedCells->emplace_back(pad);
    last = pad;
  }
  return last;
}

void MovePadController::GoBoom() {
  if (bombAnimator) bombAnimator->Play("Fuse");
  if (fusePs) fusePs->Play();
  PlayGameSound("PreBoom");
  StartRoutine(GoBoomRout());
}

platform::Routine MovePadController::GoBoomRout() {
  PlayGameSound("Connected");
  co_await platform::Wait{0.6f};
  // The charge goes up in a flash; the crowd comes out of the smoke.
  if (boomPs) boomPs->Play();
  platform::SetActive(bomb, false);
  PlayGameSound("ActualBoom");
  for (int i = 0; i < 60; ++i) {
    const platform::Vec3 p = object().localPosition;
    const float dx = Random().Range(-0.4f, 0.4f);
    const float dz = Random().Range(-0.4f, 0.4f);
    platform::Object& fig =
        scene().Spawn(peoplePre, {p.x + dx, p.y + 0.6f, p.z + dz}, platform::Quat{1.0f, 0.0f, 0.0f, 0.0f}, &object());
    // The colour is read anew for each figure, so a colour change during the burst would show in
    // the figures still to come.
    if (People* person = fig.GetComponent<People>()) person->Setup(colorId);
    co_await platform::Wait{0.01f};
  }
  // Only the renderer goes off. The padSelected object stays active because the scorched bed is
  // its child and would vanish with it.
  Enable(padSelectedMr, false);
}

}  // namespace fenceline
