/*
 * Declares plain value types for levels and their modes, and the component that carries the shared
 * tables. The fixed-size tables are built by member initialisers, so they are ready as soon as a
 * Globals exists. The material sets are gathered only in Awake, and the names only in ResetNames,
 * so readers of those two depend on the calls having happened.
 */
#pragma once
// The configuration catalogue: material sets, lookup tables, opponent
// tuning values and the pool of short player names. One live copy per
// process, reached as Globals::instance.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace fenceline {

using MaterialArray = std::vector<platform::Material>;

// A colour gradient: colour keys at times 0..1.
struct Gradient {
  std::vector<std::pair<float, platform::Vec4>> keys;
};

// One set of tuning limits. The constructor stores each minimum and maximum as given and does not
// check their order, so the caller must pass the smaller value first.
struct Mode {
  Mode(std::string nameIs, std::int32_t typeIs, std::int32_t aiDeathMinIs, std::int32_t aiDeathMaxIs, float aiJumpMinIs,
       float aiJumpMaxIs, float speedFacMinIs, float speedFacMaxIs)
      : name(std::move(nameIs)),
        type(typeIs),
        aiDeathMin(aiDeathMinIs),
        aiDeathMax(aiDeathMaxIs),
        aiJumpMin(aiJumpMinIs),
        aiJumpMax(aiJumpMaxIs),
        speedFacMin(speedFacMinIs),
        speedFacMax(speedFacMaxIs) {}
  std::string name;
  std::int32_t type;
  std::int32_t aiDeathMin, aiDeathMax;
  float aiJumpMin, aiJumpMax;
  float speedFacMin, speedFacMax;
};

// Everything one level needs for its look, its three modes and its player names. The members own
// their strings and vectors, because the constructor takes its arguments by value and moves them
// in.
struct Level {
  // The parameter order differs from the member order: the gradient and the background material
  // come before the two material lists here, but after them below.
  Level(platform::Vec4 colorIs, platform::Vec4 colorGrey, Gradient trailGradIs, platform::Material bgMatHighsIs,
        MaterialArray playerMatsAre, MaterialArray enviroMatsAre, Mode modeIs0, Mode modeIs1, Mode modeIs2,
        std::vector<std::string> playerNamesAre)
      : uiColor(colorIs),
        uiGrey(colorGrey),
        playerMats(std::move(playerMatsAre)),
        enviroMats(std::move(enviroMatsAre)),
        trailGrad(std::move(trailGradIs)),
        bgMatHighs(std::move(bgMatHighsIs)),
        modes{std::move(modeIs0), std::move(modeIs1), std::move(modeIs2)},
        playerNames(std::move(playerNamesAre)) {}
  platform::Vec4 uiColor;
  platform::Vec4 uiGrey;
  MaterialArray playerMats;
  MaterialArray enviroMats;
  Gradient trailGrad;
  platform::Material bgMatHighs;
  // Holds three entries after construction, in argument order, so modeIs2 is modes[2].
  std::vector<Mode> modes;
  std::vector<std::string> playerNames;
};

class Globals : public platform::Component {
 public:
  // Empty until the first copy has run Awake, so code that wakes earlier must not dereference it.
  static platform::Ref<Globals> instance;

  bool firstTap = true;
  std::int32_t AIShotsDeathLimit = 6;
  std::int32_t AIShotsDeathMin = 4;
  std::int32_t AIShotsDeathMax = 10;
  float AIJumpMax = 1.0f;
  float speedFacMin = 7.0f;
  float speedFacMax = 7.0f;
  MaterialArray set0, set1, set2, set3;
  MaterialArray set4;  // declared beside the four, never put into matSets
  // Empty until Awake, and then four entries, set0 at index 0 to set3 at index 3.
  std::vector<MaterialArray> matSets;
  // The Make functions are static, so they can run here before the object is fully built.
  std::array<float, 21> collectFactors = MakeCollectFactors();
  std::array<std::int32_t, 48> colorLevels = MakeColorLevels();
  std::array<std::int32_t, 32> colorLevelsAllDiff = MakeRepeat0123();
  std::array<std::int32_t, 32> gemTypeLevels = MakeGemTypeLevels();
  std::array<std::int32_t, 32> gemColorLevels = MakeRepeat0123();

  void Awake() override;
  void ResetNames();
  // Draws a name and takes it out of the pool. The pool must not be empty.
  std::string GetName();
  // Check this before GetName, which throws at zero.
  std::size_t namesLeft() const { return allNamesList.size(); }

 private:
  static std::array<float, 21> MakeCollectFactors();
  static std::array<std::int32_t, 48> MakeColorLevels();
  static std::array<std::int32_t, 32> MakeRepeat0123();
  static std::array<std::int32_t, 32> MakeGemTypeLevels();
  std::vector<std::string> allNamesList;
};

}  // namespace fenceline
