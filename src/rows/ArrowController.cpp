/*
 * Chooses between an arrow's two materials from flip increments. CheckDirInter goes by the last
 * state of the governing row, SwapDirs by the running sum alone, and the CheckDir variants by the
 * sum together with the object's angles. They share dirNum, so calling one shifts what the others
 * compare. Where no case matches, the look stays as it was.
 */
#include "rows/ArrowController.h"

#include <string>

#include "platform/Object.h"

namespace fenceline {

void ArrowController::Show(const platform::Material& look) {
  if (baseMr) baseMr->material = look;
}

void ArrowController::CheckDirInter(std::int32_t roteInc) {
  dirNum += roteInc;
  // The increment says both who flipped and how: SideRow sends 2 or 3, RowController 0 or 1.
  if (roteInc > 1) {
    sideRow = roteInc;
  } else {
    normRow = roteInc;
  }
  const bool sideGoverns = checkDirType == 0 || checkDirType == 2;
  const bool rowGoverns = checkDirType == 1 || checkDirType == 3;
  const bool rowKnown = normRow == 0 || normRow == 1;
  const bool sideKnown = sideRow == 2 || sideRow == 3;
  // The governing side is read again even when the other one flipped. With checkDirType 0 and
  // sideRow 3, a row's increment of 1 sets normRow and shows mat1 once more.
  if (sideGoverns && rowKnown) {
    if (sideRow == 2) Show(mat0);
    if (sideRow == 3) Show(mat1);
  } else if (rowGoverns && sideKnown) {
    if (normRow == 0) Show(mat0);
    if (normRow == 1) Show(mat1);
  }
}

void ArrowController::UpdateFlip() { dirNum += 1; }

// From 0, an increment of -1 shows mat1 and a following 1 brings mat0 back; sums other than 0 and
// -1 keep the look.
void ArrowController::SwapDirs(std::int32_t roteInc) {
  dirNum += roteInc;
  if (logArrow) Log("dirNum " + std::to_string(dirNum));
  if (dirNum == 0) Show(mat0);
  if (dirNum == -1) Show(mat1);
}

// ---- The angle rule ----

template <std::size_t N>
void ArrowController::AngleRule(std::int32_t roteInc, const AngleRow (&table)[N]) {
  // Added before the search, because the table rows are matched against the new sum.
  dirNum += roteInc;
  const platform::Vec3 angles = object().eulerAngles();
  if (logArrow) {
    Log("dirNum " + std::to_string(dirNum));
    Log(platform::ToString(angles));
  }
  // Truncated toward zero: 179.99 is 179 and matches no row.
  const int y = static_cast<int>(angles.y);
  const int z = static_cast<int>(angles.z);
  for (const AngleRow& row : table) {
    if (row.dirNum != dirNum || row.y != y || row.z != z) continue;
    Show(row.secondLook ? mat1 : mat0);
    if (logArrow) Log(row.line);
    return;
  }
}

namespace {
constexpr bool kFirst = false;
constexpr bool kSecond = true;
}  // namespace

// From a sum of 0, an increment of 1 at angles y 0 and z 0.5 truncates to 0 and 0, matches the
// first row and shows mat0.
void ArrowController::CheckDirUp(std::int32_t roteInc) {
  static constexpr AngleRow kTable[] = {{1, 0, 0, kFirst, "Changed....1"},
                                        {0, 0, 180, kFirst, "Changed....2"},
                                        {-1, 0, 0, kSecond, "Changed....3"},
                                        {0, 180, 180, kSecond, "Changed....4"},
                                        {-1, 180, 0, kSecond, "Changed....5"}};
  AngleRule(roteInc, kTable);
}

void ArrowController::CheckDirDown(std::int32_t roteInc) { CheckDirUp(roteInc); }

// Differs from the Up table only at angles 0 0, where the looks for sums 1 and -1 are exchanged.
void ArrowController::CheckDirRight(std::int32_t roteInc) {
  static constexpr AngleRow kTable[] = {{1, 0, 0, kSecond, "Changed....1"},
                                        {0, 0, 180, kFirst, "Changed....2"},
                                        {-1, 0, 0, kFirst, "Changed....3"},
                                        {0, 180, 180, kSecond, "Changed....4"},
                                        {-1, 180, 0, kSecond, "Changed....5"}};
  AngleRule(roteInc, kTable);
}

void ArrowController::CheckDir(std::int32_t roteInc) {
  static constexpr AngleRow kTable[] = {{-1, 0, 0, kSecond, "The values are approximately the same 0 0"},
                                        {0, 180, 180, kSecond, "The values are approximately the same 180 180"},
                                        {0, 0, 180, kFirst, "The values are approximately the same 0 180"},
                                        {1, 180, 0, kFirst, "The values are approximately the same 180 0"}};
  AngleRule(roteInc, kTable);
}

}  // namespace fenceline
