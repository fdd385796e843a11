#include "input/SwipeTracer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace fenceline {

using platform::Vec2;

void SwipeTracer::SetEnds(const std::vector<Vec2>& ends, Vec2 pointer, bool fresh) {
  std::vector<bool> near(ends.size(), false);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    bool kept = false;
    if (!fresh) {
      for (std::size_t j = 0; j < ends_.size(); ++j) {
        if (glm::distance(ends[i], ends_[j]) < 1e-4f) {
          near[i] = near_[j];
          kept = true;
        }
      }
    }
    if (!kept) near[i] = glm::distance(ends[i], pointer) < radius;
  }
  ends_ = ends;
  near_ = std::move(near);
}

std::optional<SwipeTracer::Exit> SwipeTracer::Follow(Vec2 from, Vec2 to, float tStart) {
  const Vec2 v = to - from;
  const float a = glm::dot(v, v);
  if (!(a > 0.0f)) {
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      if (glm::distance(from, ends_[i]) < radius) near_[i] = true;
    }
    return std::nullopt;
  }
  // Where the segment runs inside each disc: from tIn to tOut.
  struct Span {
    bool crosses = false;
    float tIn = 0.0f;
    float tOut = 0.0f;
  };
  std::vector<Span> spans(ends_.size());
  std::optional<Exit> first;
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    const Vec2 f = from - ends_[i];
    const float b = glm::dot(f, v);
    const float c = glm::dot(f, f) - radius * radius;
    const float disc = b * b - a * c;
    Span& span = spans[i];
    if (disc > 0.0f) {
      const float s = std::sqrt(disc);
      span.tIn = (-b - s) / a;
      span.tOut = (-b + s) / a;
      // An end left at tStart (by this very segment) is not come near again.
      span.crosses = span.tOut > tStart && span.tIn <= 1.0f;
    }
    if (!near_[i] && !span.crosses) continue;
    // Near already, it may have been left exactly where the last segment
    // ended; then it is left at the start of this one.
    const float out = span.crosses ? std::max(span.tOut, tStart) : tStart;
    if (out <= 1.0f && (!first || out < first->t)) first = Exit{i, from + v * out, out};
  }
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    if (first && i == first->end) {
      near_[i] = false;
    } else if (spans[i].crosses && (!first || spans[i].tIn <= first->t)) {
      near_[i] = true;
    }
  }
  return first;
}

bool SwipeTracer::Inside(Vec2 p) const {
  for (const Vec2& e : ends_) {
    if (glm::distance(p, e) < radius) return true;
  }
  return false;
}

Vec2 SwipeTracer::NearestAxis(Vec2 d) {
  if (std::fabs(d.x) >= std::fabs(d.y)) return {d.x >= 0.0f ? 1.0f : -1.0f, 0.0f};
  return {0.0f, d.y >= 0.0f ? 1.0f : -1.0f};
}

}  // namespace fenceline
