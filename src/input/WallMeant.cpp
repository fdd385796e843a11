#include "input/WallMeant.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "platform/Object.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

// A wall runs between two corners of the pad lattice, a pad apart.
constexpr float kHalfWall = 0.65f;
// Two lengths closer than this to a touch are equally near.
constexpr float kSameDistance = 1e-4f;

platform::Vec2 Flat(platform::Vec3 p) { return {p.x, p.z}; }

bool Touchable(const FenceController& w) { return w.trigger && w.trigger->activeInHierarchy(); }

}  // namespace

std::optional<float> BoardHeight() {
  // The pads stand with their tops on the plane of their positions. (The
  // wall positions stand above it; from a tilted camera a ray meets their
  // plane well short of the line the finger is on.)
  const Manager* m = Manager::instance.get();
  if (!m || !m->allCells) return std::nullopt;
  for (const auto& ref : *m->allCells) {
    if (const MovePadController* pad = ref.get()) return pad->object().position().y;
  }
  return std::nullopt;
}

std::optional<platform::Vec2> BoardPoint(const platform::Ray& ray) {
  const std::optional<float> height = BoardHeight();
  if (!height || !(std::fabs(ray.direction.y) > 1e-6f)) return std::nullopt;
  const float along = (*height - ray.origin.y) / ray.direction.y;
  if (!(along > 0.0f)) return std::nullopt;
  return Flat(ray.GetPoint(along));
}

FenceController* WallMeantAt(platform::Vec2 at, float reach) {
  const Manager* m = Manager::instance.get();
  if (!m || !m->allFences) return nullptr;
  FenceController* best = nullptr;
  float bestAcross = 0.0f;
  float bestMiddle = 0.0f;
  for (const auto& ref : *m->allFences) {
    FenceController* w = ref.get();
    // A free wall that cannot be touched now is as good as not there.
    if (!w || !(Touchable(*w) || w->fenceUsed)) continue;
    const platform::Vec2 middle = Flat(w->object().position());
    const platform::Vec2 axis = w->isSide ? platform::Vec2{0.0f, 1.0f} : platform::Vec2{1.0f, 0.0f};
    const float along = std::clamp(glm::dot(at - middle, axis), -kHalfWall, kHalfWall);
    const float across = glm::distance(at, middle + axis * along);
    if (!(across <= reach)) continue;
    const float toMiddle = glm::distance(at, middle);
    const bool nearer =
        !best || across < bestAcross - kSameDistance || (across <= bestAcross + kSameDistance && toMiddle < bestMiddle);
    if (nearer) {
      best = w;
      bestAcross = across;
      bestMiddle = toMiddle;
    }
  }
  return best && Touchable(*best) ? best : nullptr;
}

}  // namespace fenceline
