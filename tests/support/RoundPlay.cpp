/*
 * Plays one seeded round from launch to result and condenses it into a RoundResult, with two
 * helpers that summarise such results over many rounds. A log sink stamps the boom and the outcome
 * with game time, while the frame loop after the swipe checks each figure's pad against regions
 * flood-filled from the requested walls. Those times then decide won, lost and touchAfter.
 */
#include "support/RoundPlay.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/MovePadController.h"
#include "figures/People.h"
#include "input/BoardReading.h"
#include "platform/Log.h"
#include "state/Manager.h"
#include "support/GameFixture.h"
#include "support/Swipe.h"

namespace fenceline::testing {

RoundResult PlayRound(int board, std::uint64_t seed, const std::vector<WallPlace>& walls) {
  RoundResult out;
  HeadlessGame game(HeadlessGame::Options{.seed = seed});
  // The store is wiped at creation and read on the first frame, so a board
  // index written in between is where the launch begins.
  game.store().SetInt("currentLevel", board);
  double failAt = -1.0, winAt = -1.0;
  // Added before the first frame; the below-zero guards keep the first time of each event, not the
  // latest.
  game.services().log.AddSink([&](std::string_view channel, std::string_view text) {
    const double t = game.time();
    if (channel == platform::Log::kDebug && text == "GoBoom ---- " && out.boomAt < 0) out.boomAt = t;
    if (channel == "AUDIO" && text == "Play Fail" && failAt < 0) failAt = t;
    if (channel == "AUDIO" && text == "Play Win" && winAt < 0) winAt = t;
  });
  game.RunFor(0.5);  // set-up and the round-start fade
  Manager& manager = *Manager::instance;
  out.level = manager.level;
  platform::Scene& scene = game.scene();
  Swipe(scene, walls);
  out.booms = game.CountLog("GoBoom ---- ");
  // With no boom there is nothing to time, so the result returns with raised still zeroed and both
  // outcomes false.
  if (out.boomAt < 0.0) return out;
  out.raised = RaisedWalls(*manager.allFences).Regions();

  Topology drawn;
  for (const WallPlace& w : walls) drawn.Raise(w);
  const auto regions = drawn.Regions();
  auto booms = manager.booms;
  // The extra 0.05 s lets a win decided right at the check still reach the sink.
  while (game.time() < out.boomAt + kGoodRoundCheck + 0.05) {
    scene.RunFrame();
    for (auto& bref : *booms) {
      MovePadController* bomb = bref.get();
      if (!bomb) continue;  // the round is over and its board gone
      const int home = regions[4 * bomb->c + bomb->r];
      for (platform::Object* f : bomb->object().children()) {
        if (!f->GetComponent<People>()) continue;
        const platform::Vec3 p = f->position();
        const int pad = solver::PadAt(p);
        const bool left = pad < 0 || regions[pad] != home || p.y > 2.0f || p.y < -0.1f;
        if (left && out.escape.empty()) {
          out.escape =
              fmt::format("figure of pad ({},{}) at {},{},{} left its region", bomb->c, bomb->r, p.x, p.y, p.z);
        }
        // Pads touched in the extra 0.05 s do not count as reached.
        if (pad >= 0 && game.time() <= out.boomAt + kGoodRoundCheck) out.reached.insert(pad);
      }
    }
  }
  out.lost = failAt >= 0.0;
  out.won = winAt >= 0.0;
  if (out.lost) out.touchAfter = failAt - out.boomAt;
  return out;
}

double LeastReach(const std::array<int, 28>& regions, const std::vector<GameBoard::Bomb>& bombs,
                  const std::set<int>& reached) {
  std::set<int> crowded;
  // A set, so a region with several bombs is weighed once.
  for (const auto& b : bombs) crowded.insert(regions[4 * b.c + b.r]);
  double least = 1.0;
  for (int g : crowded) {
    int pads = 0, hit = 0;
    for (int p = 0; p < 28; ++p) {
      if (regions[p] != g) continue;
      ++pads;
      hit += reached.count(p) > 0;
    }
    // A region of 8 pads with 6 reached gives 0.75. The ids come from the regions array itself, so
    // pads is at least 1; with no bombs the result stays 1.0.
    least = std::min(least, static_cast<double>(hit) / pads);
  }
  return least;
}

std::string Spread(std::vector<double> values) {
  if (values.empty()) return "none";
  std::sort(values.begin(), values.end());
  // An even count takes the upper middle value: 1, 2, 3, 4 gives 1.00 / 3.00 / 4.00.
  return fmt::format("{:.2f} / {:.2f} / {:.2f}", values.front(), values[values.size() / 2], values.back());
}

}  // namespace fenceline::testing
