#include "solver/WallPlace.h"

#include <fmt/format.h>

#include <cmath>

namespace fenceline::solver {

namespace {

constexpr float kPadStep = 1.3f;
constexpr float kHalfStep = 0.65f;
constexpr float kFirstPadX = -1.95f;
constexpr float kFirstPadZ = -4.0f;

float PadX(int r) { return kFirstPadX + kPadStep * static_cast<float>(r); }
float PadZ(int c) { return kFirstPadZ + kPadStep * static_cast<float>(c); }

// The whole number of grid steps `v` lies from `origin`, if it lies on one
// (within a few hundredths: positions come from repeated float addition).
std::optional<int> StepsOn(float v, float origin) {
  const float steps = (v - origin) / kPadStep;
  const float whole = std::round(steps);
  if (std::fabs(steps - whole) * kPadStep > 0.05f) return std::nullopt;
  return static_cast<int>(whole);
}

}  // namespace

WallPlace WallPlace::FromId(int id) {
  if (id < kTopWalls) return Top(id / kColumns, id % kColumns);
  const int k = id - kTopWalls;
  return Side(k / (kColumns + 1), k % (kColumns + 1));
}

glm::vec3 WallPlace::centre() const {
  return side ? glm::vec3{PadX(r) - kHalfStep, kWallY, PadZ(c)} : glm::vec3{PadX(r), kWallY, PadZ(c) - kHalfStep};
}
glm::vec3 WallPlace::touch() const { return {centre().x, kTouchY, centre().z}; }
glm::vec3 WallPlace::endA() const { return CornerPoint(cornerA()); }
glm::vec3 WallPlace::endB() const { return CornerPoint(cornerB()); }
std::string WallPlace::name() const { return fmt::format("{}({},{})", side ? "Side" : "Top", c, r); }

glm::vec3 CornerPoint(Corner k) { return {PadX(k.i) - kHalfStep, kTouchY, PadZ(k.j) - kHalfStep}; }

std::optional<WallPlace> WallAt(glm::vec3 world) {
  // A side wall stands on a corner column at a pad row, a top wall on a
  // pad column at a corner row.
  const auto cornerI = StepsOn(world.x, kFirstPadX - kHalfStep);
  const auto padC = StepsOn(world.z, kFirstPadZ);
  if (cornerI && padC && *cornerI >= 0 && *cornerI <= kColumns && *padC >= 0 && *padC < kRows) {
    return Side(*padC, *cornerI);
  }
  const auto padR = StepsOn(world.x, kFirstPadX);
  const auto cornerJ = StepsOn(world.z, kFirstPadZ - kHalfStep);
  if (padR && cornerJ && *padR >= 0 && *padR < kColumns && *cornerJ >= 0 && *cornerJ <= kRows) {
    return Top(*cornerJ, *padR);
  }
  return std::nullopt;
}

int PadAt(glm::vec3 world) {
  const int c = static_cast<int>(std::lround((world.z - kFirstPadZ) / kPadStep));
  const int r = static_cast<int>(std::lround((world.x - kFirstPadX) / kPadStep));
  if (c < 0 || c >= kRows || r < 0 || r >= kColumns) return -1;
  if (std::fabs(world.x) > 2.6f || world.z < -4.65f || world.z > 4.45f) return -1;
  return kColumns * c + r;
}

}  // namespace fenceline::solver
