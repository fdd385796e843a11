#pragma once
// The shared round state: one live copy per process, reached everywhere
// as Manager::instance. It holds the player's progress (loaded from the
// settings store at start, saved after each won round), the input gates,
// and the lists that describe the current board. Everyone reads and
// writes its fields directly.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Component.h"
#include "state/Lists.h"

namespace fenceline {

class MovePadController;
class FenceController;
class EnemyController;
class TuteManager;

class Manager : public platform::Component {
 public:
  static platform::Ref<Manager> instance;

  std::int32_t level = 0;
  std::int32_t interLevel = 0;
  std::int32_t realLevel = 0;
  std::int32_t gamesInSession = 0;
  std::int32_t vibeConfig = 0;  // scene setting: 0 or 1 tick, anything else none
  bool allowShot = false;
  std::int32_t starsCollected = 0;
  bool showHand = false;  // scene setting
  float beamDist = 15.0f;
  bool hasStarted = false;
  bool tuteRound = true;
  std::int32_t flips = 0;
  std::int32_t shotType = 0;
  SharedGrid<MovePadController> cellHolder;
  SharedGrid<MovePadController> highLightList;
  platform::Ref<EnemyController> enemyController;
  std::int32_t gameType = 1;  // scene setting
  SharedList<MovePadController> pathPads;
  platform::Ref<TuteManager> tuteManager;  // scene setting
  SharedList<FenceController> allFences;
  SharedList<MovePadController> usedCells;  // absent until a path's first pad
  SharedList<MovePadController> booms;
  SharedList<MovePadController> allCells;
  platform::Ref<FenceController> currentFence;
  SharedList<FenceController> lastFences;

  struct SavedKey {
    std::string_view key;
    std::int32_t defaultValue;
  };
  // The ten keys of the settings store, in the order their defaults are
  // written at launch.
  static constexpr std::array<SavedKey, 10> kSavedKeys{{{"sfx", 1},
                                                        {"vibe", 1},
                                                        {"bestScore", 0},
                                                        {"character", 0},
                                                        {"stars", 0},
                                                        {"currentLevel", 0},
                                                        {"realLevel", 0},
                                                        {"interLevel", 0},
                                                        {"carLevel", 0},
                                                        {"starsCollected", 0}}};

  void Awake() override;
  void Start() override;

 private:
  void SetSaved();
  void SetData();
};

}  // namespace fenceline
