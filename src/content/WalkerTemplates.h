#pragma once
// Scene data of the walker levels: the floor cells, the handles of rows and
// side rows, the walkers themselves and the fall areas around the floor.
//
// A walker level lies on a grid of cells one unit apart, x to the right,
// z up the screen. A cell is a slab centred on y = 0 with a face on either
// side, so a row turned over still has a floor, and its marks (arrow,
// spikes) drawn on both faces; the marker volumes reach as far below the
// slab as above it, so they work whichever face is up.
#include <string>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace fenceline {
class People;
}

namespace fenceline::content {

// ---- Tuning ----
inline constexpr float kCellPitch = 1.0f;  // grid step
inline constexpr float kCellSize = 0.9f;   // a slab's width: the gaps show the rows apart
inline constexpr float kSlabThickness = 0.12f;
// Walkers: larger than a crowd figure, as a level has only a few of them.
inline constexpr float kWalkerRadius = 0.13f;
inline constexpr float kWalkerHeight = 0.5f;
// Held walkers walk with their feet this far above the face.
inline constexpr float kWalkerClearance = 0.01f;
inline constexpr float kWalkerY = kSlabThickness * 0.5f + kWalkerHeight * 0.5f + kWalkerClearance;
// How far the marker volumes reach across a cell. An arrow's is small, so
// the turn comes just before its centre; a spike's or an end's stops the
// walker well inside the cell; a breakable cell's only takes a walker that
// is over the hole, not one still half on the cell before it.
inline constexpr float kArrowVolume = 0.2f;
inline constexpr float kSpikeVolume = 0.5f;
inline constexpr float kEndVolume = 0.5f;
inline constexpr float kBreakVolume = 0.4f;
inline constexpr float kFallVolume = 0.8f;
inline constexpr float kMarkerHeight = 0.9f;  // symmetric about the slab
// Touch volumes of rows stay below a held walker's feet, so walkers never
// touch them.
inline constexpr float kHandleHeight = 0.1f;

// What a cell of a level is, as its map spells it.
enum class CellKind { Plain, ArrowUp, ArrowDown, ArrowRight, ArrowLeft, Spike, Breakable, End, Void };

// Which kind of row a cell turns with: its faces and looks tell them apart.
enum class CellSet { Fixed, Row, SideRow };

// Builds one cell under `parent` at local position `at`. The arrow's look
// is governed by the row or side row it lies on.
platform::Object& BuildCell(platform::Scene& scene, platform::Object& parent, platform::Vec3 at, CellKind kind,
                            CellSet set);

// The handle of a row or the tab of a side row: its touch volume over all
// `length` cells ("RowHandle"), a frame around them on both faces, a grip on
// the first cell's end and the "TapPoint" at the first cell's centre, which
// a press flips and a DUMP reports. Along x for a row, along z for a side row.
platform::Object& BuildHandle(platform::Scene& scene, platform::Object& row, int length, CellSet set);

// A walker of colour `colourId` standing at world point `at` (y is the
// walker's own), facing `startDir` ("Right" or "Left").
People& BuildWalker(platform::Scene& scene, platform::Object& parent, platform::Vec3 at, int colourId,
                    const std::string& startDir);

// A fall area where the floor has no cell, centred on the grid point.
platform::Object& BuildFallArea(platform::Scene& scene, platform::Object& parent, platform::Vec3 at);

}  // namespace fenceline::content
