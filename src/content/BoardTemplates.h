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

// Colour ids 0..3 (Okabe-Ito, told apart with every common colour-vision
// deficiency): blue, bluish green, vermillion, yellow.
const std::array<platform::Vec4, 4>& FigurePalette();

platform::Object& PadTemplate(platform::Scene& scene);
platform::Object& WallTemplate(platform::Scene& scene);
platform::Object& BorderWallTemplate(platform::Scene& scene);  // its touch zone reaches past the edge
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
