#pragma once
// Lines of walls given by the lattice corners they run through, and the
// path a finger traces along one: shifted off the line, wobbling, with the
// drag events as far apart as a slow or a fast swipe puts them.
#include <cmath>
#include <glm/geometric.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "solver/Corner.h"
#include "solver/WallPlace.h"

namespace fenceline::testing {

using solver::Corner;
using solver::Side;
using solver::Top;
using solver::WallPlace;

// The walls between each two corners in a row of `turns`, where each
// corner after the first lies in line with the one before.
inline std::vector<WallPlace> WallsThrough(const std::vector<Corner>& turns) {
  std::vector<WallPlace> walls;
  for (std::size_t k = 1; k < turns.size(); ++k) {
    Corner at = turns[k - 1];
    const Corner to = turns[k];
    const int di = (to.i > at.i) - (to.i < at.i);
    const int dj = (to.j > at.j) - (to.j < at.j);
    while (at.i != to.i || at.j != to.j) {
      const Corner next{at.i + di, at.j + dj};
      // A step along x is the top wall of pad (j, min i); along z the side
      // wall of pad (min j, i).
      walls.push_back(dj == 0 ? Top(at.j, std::min(at.i, next.i)) : Side(std::min(at.j, next.j), at.i));
      at = next;
    }
  }
  return walls;
}

struct FingerStyle {
  platform::Vec3 offset{0.0f};  // the whole path shifted off the line
  float spacing = 0.1f;         // between two drag events
  float wobble = 0.05f;         // each event lands this far off at most
};

// The drag points of a finger tracing the line through `turns`: from the
// first corner to the last, shifted by the style's offset, one point every
// `spacing`, each thrown off by up to `wobble` in a random direction.
inline std::vector<platform::Vec3> FingerPath(const std::vector<Corner>& turns, const FingerStyle& style,
                                              std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto wobble = [&] {
    const float angle = 6.2831853f * unit(rng);
    const float r = style.wobble * std::sqrt(unit(rng));
    return platform::Vec3{r * std::cos(angle), 0.0f, r * std::sin(angle)};
  };
  std::vector<platform::Vec3> points{solver::CornerPoint(turns.front()) + style.offset + wobble()};
  float carried = 0.0f;  // distance walked since the last point
  for (std::size_t k = 1; k < turns.size(); ++k) {
    const platform::Vec3 a = solver::CornerPoint(turns[k - 1]) + style.offset;
    const platform::Vec3 b = solver::CornerPoint(turns[k]) + style.offset;
    const float length = glm::distance(a, b);
    float s = style.spacing - carried;
    for (; s <= length; s += style.spacing) points.push_back(a + (b - a) * (s / length) + wobble());
    carried = length - (s - style.spacing);
  }
  points.push_back(solver::CornerPoint(turns.back()) + style.offset + wobble());
  return points;
}

inline std::string CornersName(const std::vector<Corner>& turns) {
  std::string out;
  for (const Corner& c : turns) out += (out.empty() ? "" : "_") + std::to_string(c.i) + std::to_string(c.j);
  return out;
}

}  // namespace fenceline::testing
