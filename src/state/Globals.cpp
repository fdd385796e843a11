/*
 * Keeps one component alive for the whole process and fills its lookup tables and name pool. The
 * first copy to wake registers itself as the instance, and a later copy removes its own object.
 * The pool starts empty, so ResetNames has to run before GetName, which throws when nothing is
 * left.
 */
#include "state/Globals.h"

#include <stdexcept>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace fenceline {

platform::Ref<Globals> Globals::instance;

void Globals::Awake() {
  if (!instance) {
    scene().KeepForProcess(object());
    instance = this;
    // The braces copy the four vectors, so a later change to set0 does not reach matSets[0].
    matSets = {set0, set1, set2, set3};
    Log("--------- Globals AWAKE -------------");
  } else if (instance.get() != this) {
    scene().Remove(object());
  }
}

void Globals::ResetNames() {
  // Assignment discards whatever names were left. Jay is listed twice, so one pool can hand it out
  // twice.
  allNamesList = {"Gaz", "Sal", "Jen", "Ann", "Jay", "Fox", "Jay", "Ma", "Pa", "Zoe", "Eli", "Ash"};
}

std::string Globals::GetName() {
  if (allNamesList.empty()) throw std::out_of_range("the name pool is empty");
  // The upper bound is one short of the pool, so the last name only comes
  // out when it is the last one left.
  const int n = static_cast<int>(allNamesList.size());
  const int i = Random().Range(0, n - 1);
  std::string name = allNamesList[static_cast<std::size_t>(i)];
  allNamesList.erase(allNamesList.begin() + i);
  return name;
}

std::array<float, 21> Globals::MakeCollectFactors() {
  std::array<float, 21> a{};
  // Indices 0..2 give 0.5, 3..8 give 0.6, 9..11 give 0.7 and 12..20 give 0.8.
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = i <= 2 ? 0.5f : i <= 8 ? 0.6f : i <= 11 ? 0.7f : 0.8f;
  return a;
}

std::array<std::int32_t, 48> Globals::MakeColorLevels() {
  std::array<std::int32_t, 48> a{};
  for (std::size_t i = 0; i < 28; ++i) a[i] = static_cast<std::int32_t>(i % 4);
  constexpr std::int32_t tail[20] = {1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  for (std::size_t i = 0; i < 20; ++i) a[28 + i] = tail[i];
  return a;
}

std::array<std::int32_t, 32> Globals::MakeRepeat0123() {
  std::array<std::int32_t, 32> a{};
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::int32_t>(i % 4);
  return a;
}

std::array<std::int32_t, 32> Globals::MakeGemTypeLevels() {
  std::array<std::int32_t, 32> a{};
  // Runs of four that repeat after sixteen: index 5 gives 1, index 16 gives 0 again.
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::int32_t>((i % 16) / 4);
  return a;
}

}  // namespace fenceline
