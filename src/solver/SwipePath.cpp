/*
 * Turns a line of walls into points for a finger to follow. Strokes cuts the line at border
 * corners and runs SwipePath on each piece. Turns thins such a path to its ends and bends, and
 * TouchPoints fills it in.
 */
#include "solver/SwipePath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace fenceline::solver {

std::vector<glm::vec3> SwipePath(const Line& line) {
  std::vector<glm::vec3> points;
  if (line.empty()) return points;
  points.push_back(line.front().touch());
  for (std::size_t i = 1; i < line.size(); ++i) {
    const WallPlace& a = line[i - 1];
    const WallPlace& b = line[i];
    // A pair adds at most one corner; with none in common, the path runs straight from centre to
    // centre.
    for (Corner ka : {a.cornerA(), a.cornerB()}) {
      if (ka == b.cornerA() || ka == b.cornerB()) {
        points.push_back(CornerPoint(ka));
        break;
      }
    }
    points.push_back(b.touch());
  }
  return points;
}

std::vector<std::vector<glm::vec3>> Strokes(const Line& line) {
  std::vector<std::vector<glm::vec3>> strokes;
  Line stroke;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!stroke.empty()) {
      const WallPlace& a = stroke.back();
      const WallPlace& b = line[i];
      for (Corner k : {a.cornerA(), a.cornerB()}) {
        if ((k == b.cornerA() || k == b.cornerB()) && k.onBorder()) {
          // The corner goes into neither stroke: this one ends at a's centre, the next starts at
          // b's.
          strokes.push_back(SwipePath(stroke));
          stroke.clear();
          break;
        }
      }
    }
    stroke.push_back(line[i]);
  }
  if (!stroke.empty()) strokes.push_back(SwipePath(stroke));
  return strokes;
}

std::vector<glm::vec3> Turns(const std::vector<glm::vec3>& path) {
  std::vector<glm::vec3> out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0 && i + 1 < path.size()) {
      const glm::vec3 in = path[i] - path[i - 1];
      const glm::vec3 on = path[i + 1] - path[i];
      // A reversal also has a zero cross product; the dot product tells it apart and keeps its
      // point.
      if (glm::length(glm::cross(in, on)) < 1e-4f && glm::dot(in, on) > 0.0f) continue;  // straight on
    }
    out.push_back(path[i]);
  }
  return out;
}

std::vector<glm::vec3> TouchPoints(const std::vector<glm::vec3>& path, float spacing) {
  std::vector<glm::vec3> out;
  if (path.empty()) return out;
  out.push_back(path.front());
  for (std::size_t i = 1; i < path.size(); ++i) {
    const glm::vec3 from = path[i - 1];
    const glm::vec3 to = path[i];
    // Rounding up keeps gaps within `spacing`, which must be above zero: 0.65 at 0.25 makes 3
    // steps. Equal points still take one, which avoids a division by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / spacing)));
    for (int k = 1; k <= steps; ++k)
      out.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
  }
  return out;
}

}  // namespace fenceline::solver
