#pragma once
// The game's one random source. Seedable, and the same sequence on every
// machine: a PCG32 generator with our own mapping to floats and ranges.

#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // Uniform float in the closed range [min, max].
  float Range(float min, float max);
  // Uniform integer in the half-open range [min, maxExclusive); min when the
  // range is empty.
  int Range(int min, int maxExclusive);
  // Raw 32 random bits.
  std::uint32_t Next();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace platform
