#include "platform/Random.h"

namespace platform {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  Next();
}

std::uint32_t Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Range(float min, float max) {
  // 24 bits give every float step of [0, 1]; dividing by 2^24 - 1 makes both
  // ends reachable, as a closed range should be.
  const float unit = static_cast<float>(Next() >> 8u) / 16777215.0f;
  return min + (max - min) * unit;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps the draw uniform for spans that do not divide 2^32.
  const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
  std::uint32_t r = Next();
  while (r < limit) r = Next();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

}  // namespace platform
