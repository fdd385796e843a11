#pragma once
// A floor arrow on an arrow cell. It is drawn with one of two looks and,
// when a row or side row holding its cell flips, picks the look from the
// flip state of the row that governs it. The look is only what the player
// sees: which way a walker turns is the tag of the cell's marker.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Render.h"

namespace fenceline {

class ArrowController : public platform::Component {
 public:
  bool upsideDownOne = false;                    // scene; nothing reads it
  platform::Ref<platform::MeshRenderer> baseMr;  // scene: the mesh whose material is the look
  platform::Material mat0;                       // scene: first look
  platform::Material mat1;                       // scene: second look
  std::int32_t dirNum = 0;                       // running sum of every increment
  bool logArrow = false;                         // scene
  // Scene: which row governs the look: 0 or 2 the side row, 1 or 3 the
  // row, anything else none.
  std::int32_t checkDirType = 0;
  std::int32_t normRow = 0;  // last row increment: 0 not flipped, 1 flipped
  std::int32_t sideRow = 2;  // last side-row increment: 2 not flipped, 3 flipped

  // A row (0, 1) or side row (2, 3) holding the cell has flipped.
  void CheckDirInter(std::int32_t roteInc);
  void UpdateFlip();
  void SwapDirs(std::int32_t roteInc);
  // The angle rule, in its three variants (Down is Up's).
  void CheckDir(std::int32_t roteInc);
  void CheckDirUp(std::int32_t roteInc);
  void CheckDirDown(std::int32_t roteInc);
  void CheckDirRight(std::int32_t roteInc);

 private:
  struct AngleRow {
    std::int32_t dirNum;
    int y;
    int z;
    bool secondLook;
    const char* line;
  };
  template <std::size_t N>
  void AngleRule(std::int32_t roteInc, const AngleRow (&table)[N]);
  void Show(const platform::Material& look);
};

}  // namespace fenceline
