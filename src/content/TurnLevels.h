#pragma once
// Scene data of the turn mode: the two pad figures and the level content of
// one turn board (the board without bombs, its fixed walls, the figures,
// the opponent and the turn driver).
#include <string>
#include <vector>

#include "board/FixedWalls.h"
#include "content/packs/Pack.h"
#include "figures/CrowdPhysics.h"
#include "figures/TurnController.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace fenceline::content {

// Pad figure: tall and wide enough to read at a glance on a 1.2 pad, and
// still far enough (0.4) from the walls of the pad it stands on that only
// a walk takes it to one.
inline constexpr float kPadFigureRadius = 0.17f;
inline constexpr float kPadFigureHeight = 0.62f;
// Where a figure stands on a pad: the pad's gotoPos height. The figure's
// origin sits there, so that facing a pad's point is a turn about the
// vertical axis only.
inline constexpr float kStandHeight = kFigureHeight * 0.5f;

struct TurnLevel {
  std::string name;
  TurnController::Cell player;
  TurnController::Cell opponent;
  std::vector<FixedWalls::Wall> walls;
  int turnLimit = 8;
  int firstMoves = 4;
  // The first-rounds hand: the board points it traces.
  std::vector<platform::Vec3> hand;
};

// The pad figure of colour id `colourId` (0 the player's, 1 the opponent's).
platform::Object& PadFigureTemplate(platform::Scene& scene, int colourId);

// The level content of one turn board.
platform::Object& BuildTurnLevel(platform::Scene& scene, const TurnLevel& level);

// World point of pad (c, r)'s centre on the board, for hand traces.
platform::Vec3 PadPoint(int c, int r);

// ---- Writing boards down ----
// A barrier between rows c - 1 and c: the walls under pad (c, r) for each r.
std::vector<FixedWalls::Wall> Across(int c, std::initializer_list<int> columns);
// A divider between columns r and r + 1: the walls right of pad (c, r) for each c.
std::vector<FixedWalls::Wall> Along(int r, std::initializer_list<int> rows);
std::vector<FixedWalls::Wall> Join(std::initializer_list<std::vector<FixedWalls::Wall>> parts);
// The hand tracing a path through the centres of `pads`.
std::vector<platform::Vec3> Trace(std::initializer_list<TurnController::Cell> pads);
// The hand pressing pad `from` and swiping (dx, dz) from it.
std::vector<platform::Vec3> SwipeTrace(TurnController::Cell from, float dx, float dz);

// A pack of turn boards played in input mode `gameType`, with its
// first-rounds prompt.
Pack TurnPack(std::string name, int gameType, std::string prompt, std::vector<TurnLevel> levels);

}  // namespace fenceline::content
