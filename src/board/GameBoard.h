#pragma once
// Builds one round's playing field when its object starts: 28 pads in 7
// rows of 4, the 67 wall positions on their edges with the 22 border walls
// raised, and the current board's bomb pads.
//
// Pad (c, r) sits at x = -1.95 + 1.3 r, z = -4.0 + 1.3 c; walls stand at
// y = 0.6 on the edges, 0.65 from the pad centres.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Scene.h"
#include "solver/Bomb.h"

namespace fenceline {

class FenceController;
class MovePadController;

class GameBoard : public platform::Component {
 public:
  using Bomb = solver::Bomb;
  // The bomb pads of each board, in the order they go off.
  static const std::vector<Bomb>& BombsOf(std::int32_t level);

  static constexpr int kRows = 7;
  static constexpr int kColumns = 4;
  // Pad (c, r) of the board in play, or nullptr when there is none. Every
  // reader of Manager::cellHolder goes through here: a board loaded without
  // a round set-up lays its rows after the old board's, so the board in
  // play is always the last seven rows.
  static MovePadController* PadInPlay(int c, int r);
  // The board in play itself, or nullptr when there is none.
  static GameBoard* InPlay();

  std::array<std::int32_t, 28> extrasArray{};  // extra moves per pad, 4 c + r
  float startPosX = -1.95f;
  float origStartPosX = -1.95f;
  float startPosZ = -4.0f;
  float cellDiff = 1.3f;
  platform::Template cell;     // the pad
  platform::Template blocker;  // the wall position
  // The wall position on the outer edge; the blocker's when unset.
  platform::Template borderBlocker;
  // Scene setting: the level's own bomb pads. Unset, the board marks those
  // of the board table for Manager.level; a level of another pack sets its
  // own (none, for a board that carries no bombs).
  std::optional<std::vector<Bomb>> bombs;

  // The bomb pads this board marks: the level's own, or the board table's.
  const std::vector<Bomb>& BombPads() const;

  void Start() override;

 private:
  FenceController& MakeWall(platform::Vec3 position, bool side, bool border);
};

}  // namespace fenceline
