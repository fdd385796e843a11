#pragma once
// A launch of a turn pack, headless, with the moves a player makes on it
// through the real input path: a swipe from a pad, a path drawn over pads,
// a wall tapped or swiped into place. Board points are pad and wall
// centres; screen points come from the main camera, as a finger's would.
#include <memory>
#include <string>
#include <vector>

#include "board/FenceController.h"
#include "board/MovePadController.h"
#include "figures/EnemyController.h"
#include "figures/People.h"
#include "figures/TurnController.h"
#include "round/GameManager.h"
#include "state/Manager.h"
#include "support/GameFixture.h"

namespace fenceline::testing {

class TurnGame {
 public:
  using Cell = TurnController::Cell;
  enum class Dir { Up, Down, Right, Left };

  // The pack's board `level`, run past the round-start fade; a --tutorial
  // launch with `tutorial`.
  TurnGame(const std::string& pack, int level, std::uint64_t seed = 1, bool tutorial = false);

  HeadlessGame& game() { return *game_; }
  platform::Scene& scene() { return game_->scene(); }
  Manager& m() { return *Manager::instance; }
  GameManager& gm() { return game_->Get<GameManager>("GameManager"); }
  TurnController& turns();
  EnemyController& enemy() { return *m().enemyController; }
  People& player() { return *turns().playerFigure; }
  People& opponent() { return *turns().opponentFigure; }
  MovePadController& Pad(int c, int r) {
    return *(*m().cellHolder)[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  }
  static Cell CellOf(const People& p) { return {p.currentCell->c, p.currentCell->r}; }

  // The wall position under pad (c, r) (side false) or right of it.
  FenceController& Wall(int c, int r, bool side);

  // Pointer events at world points.
  void DownAt(platform::Vec3 world);
  void DragTo(platform::Vec3 world);
  void UpAt(platform::Vec3 world);
  // A press on pad `at`, and its release.
  void Press(Cell at);
  void Release(Cell at);
  // A press on pad `from`, then `events` drag events a frame apart, each
  // about 0.12 units on from the last toward `dir`, wobbling across it by
  // up to `wobble`; then the release.
  void Swipe(Cell from, Dir dir, int events = 8, float wobble = 0.04f);
  // A press on pad `from` and a drag through the centres of `pads`, a few
  // drag events between each two, then the release.
  void Path(Cell from, const std::vector<Cell>& pads);
  // A tap on a wall position (the swipe variant's wall).
  void TapWall(FenceController& wall);
  // A short swipe across a wall position (the path variant's wall step).
  void SwipeWall(FenceController& wall);

  // Runs frames until the player may act again (input open, no figure
  // moving, the opponent done) or the round has a result; false if
  // `seconds` pass first.
  bool RunUntilPlayerActs(double seconds = 20.0);
  bool Moving() const;
  // "Play Win" / "Play Fail" so far.
  int wins() const { return wins_; }
  int fails() const { return fails_; }

 private:
  platform::Vec2 Screen(platform::Vec3 world);
  std::unique_ptr<HeadlessGame> game_;
  int wins_ = 0;
  int fails_ = 0;
};

}  // namespace fenceline::testing
