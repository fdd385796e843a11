#pragma once
// Scene data of the board: the pad, the wall position, the floor and the
// crowd figure, and the board object that builds a round's grid from them.
//
// Level templates call AddBoard once, under their level root:
//
//   platform::Object& root = scene.CreateObject("Level0");
//   root.AddComponent<LevelCont>();
//   content::AddBoard(scene, root);
//
// The board builds itself when it starts (before the level content's first
// frame) and marks the bomb pads of Manager::level at that moment.
#include <array>

#include "platform/Render.h"
#include "platform/Scene.h"

namespace fenceline {
class People;
}

namespace fenceline::content {

// ---- Tuning that decides whether physics agrees with the drawn walls ----
// Figure: small enough that 60 fit on one walled-in pad without heaping
// over its walls (0.09 already overfills one).
inline constexpr float kFigureRadius = 0.07f;
inline constexpr float kFigureHeight = 0.30f;
// Continuous collision, as fractions of the radius: without it figures
// tunnel through the thin walls at burst speed.
inline constexpr float kCcdMotionFactor = 0.3f;
inline constexpr float kCcdSweptFactor = 0.8f;
// Burst speed: slower crowds do not reach the far pads of board 0 within
// the two-second check, and a line that joins the colours would be won.
inline constexpr float kSpawnSpeed = 5.0f;
// Clamps after each step: a crowd never climbs, nor is thrown over a wall.
inline constexpr float kMaxHorizontalSpeed = 6.0f;
inline constexpr float kMaxUpSpeed = 0.5f;
inline constexpr float kMaxFallSpeed = 3.0f;
// Wall body: far taller than the visible wall (a heap in a one-pad pen
// pokes over 1.0), thin, and longer than the edge so corners overlap.
inline constexpr float kWallBodyHeight = 2.0f;
inline constexpr float kWallBodyThickness = 0.16f;
inline constexpr float kWallBodyLength = 1.3f + kWallBodyThickness;
inline constexpr float kBorderDepth = 1.0f;

// Colour ids 0..3 (Okabe-Ito, told apart with every common colour-vision
// deficiency): blue, bluish green, vermillion, yellow.
const std::array<platform::Vec4, 4>& FigurePalette();

platform::Object& PadTemplate(platform::Scene& scene);
platform::Object& WallTemplate(platform::Scene& scene);
platform::Object& FigureTemplate(platform::Scene& scene);
platform::Object& FloorTemplate(platform::Scene& scene);

// The figure itself on a figure root that carries its body: its colours,
// its arrow sparks, and its visual child `stick` with mesh and animator.
People& AddPeople(platform::Scene& scene, platform::Object& root, platform::Object& stick, platform::MeshRenderer& body,
                  platform::Animator& anim);

// Adds the floor and the board builder (a GameBoard with the templates
// above) under `levelRoot`; returns the board object.
platform::Object& AddBoard(platform::Scene& scene, platform::Object& levelRoot);

}  // namespace fenceline::content
