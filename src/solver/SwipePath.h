#pragma once
// How a finger draws a line: through the centre of each wall position, and
// from one to the next through the corner they share, so that it crosses
// their touch triggers and no other. Points are world points on the floor,
// where the lines are drawn.
#include <glm/vec3.hpp>
#include <vector>

#include "solver/Solver.h"

namespace fenceline::solver {

// The centres and shared corners of `line`, in drawing order.
std::vector<glm::vec3> SwipePath(const Line& line);
// The same line as the strokes a careful finger draws: one swipe, but
// lifted at each corner on the outer edge (only the first two walls can
// meet there). Seen from the camera at a slant, the far edges' corners
// lie within reach of the touch trigger of the wall that meets them from
// the board, which a swipe passing there would take as well.
std::vector<std::vector<glm::vec3>> Strokes(const Line& line);
// The path's turning points only: its ends and where it changes direction.
std::vector<glm::vec3> Turns(const std::vector<glm::vec3>& path);
// The path as touch points at most `spacing` apart: the first is the
// press, every later one a drag event.
std::vector<glm::vec3> TouchPoints(const std::vector<glm::vec3>& path, float spacing);

}  // namespace fenceline::solver
