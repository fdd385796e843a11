#pragma once
// The bot: plays rounds through the real input path, one pointer event a
// frame, as a finger would: press, drag, release, delivered to the scene
// at screen points traced through the main camera.
//
// On a board of bombs drawn with walls it mixes the solver's shortest
// separating lines with random legal lines, and after each round writes
// one debug log line with the board, the line, the outcome the solver
// predicted and the outcome physics gave. In any other mode it plays
// random gestures (and now and then a shown button) and reports each
// round's result, or that none came within its time.
//
// Any frame loop can run it: call Frame() once before every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "solver/Solver.h"

namespace fenceline {

class AutoPlayer {
 public:
  struct Options {
    double mix = 0.3;        // share of random lines
    std::uint64_t seed = 1;  // the bot's own draws; the game's source is left alone
    int rounds = 0;          // rounds to play; 0: without end
    // Where the bot's pointer events go; unset, straight to the scene. The
    // window sends them through its recorder on the way.
    std::function<void(platform::PointerKind, platform::Vec2)> deliver;
  };

  enum class Outcome { None, Won, Lost };

  struct Round {
    int number = 0;
    int board = 0;
    std::string kind;    // "solver", "random" or "input" (random gestures)
    solver::Line line;   // empty for random gestures
    bool drawn = false;  // the board's raised walls are exactly the line's
    Outcome predicted = Outcome::None;
    Outcome physics = Outcome::None;
    bool agrees() const { return predicted == physics; }
  };

  AutoPlayer(platform::Scene& scene, const Options& options);
  ~AutoPlayer();

  // Looks at the round and delivers at most one pointer event.
  void Frame();
  bool done() const { return stalled_ || (options_.rounds > 0 && static_cast<int>(played_.size()) >= options_.rounds); }
  // No round took touches for a long while: the bot gave up.
  bool stalled() const { return stalled_; }
  // The bot's finger is down: another press now would cut its stroke.
  bool pressing() const { return phase_ == Phase::Gesture && next_ > 0; }
  const std::vector<Round>& played() const { return played_; }

  // The round's log line, and the closing summary with every disagreement.
  static std::string Describe(const Round& round);
  std::vector<std::string> Summary() const;

 private:
  struct Events;
  enum class Phase { WaitForRound, Settle, Gesture, Watch };

  void PlanRound();
  void PlanWallLine(const solver::Board& board);
  void PlanGestures();
  void Deliver();
  void Send(platform::PointerKind kind, platform::Vec2 at);
  void FinishStrayLine();
  platform::Vec2 ScreenOf(platform::Vec3 world) const;
  void FinishRound(Outcome physics);
  bool WallMode() const;
  bool RoundOpen() const;

  platform::Scene& scene_;
  Options options_;
  platform::Random random_;
  std::shared_ptr<Events> events_;
  Phase phase_ = Phase::WaitForRound;
  int waitFrames_ = 0;
  std::int64_t roundStartFrame_ = 0;
  Round round_;
  std::vector<std::vector<platform::Vec2>> strokes_;  // screen points, press to release
  std::size_t stroke_ = 0;
  std::size_t next_ = 0;
  std::int64_t lastEventFrame_ = 0;
  std::int64_t waitingSince_ = 0;
  int strayTaps_ = 0;
  bool drawnChecked_ = false;
  bool stalled_ = false;
  std::vector<Round> played_;
};

// The whole run of `--headless --autoplay --rounds N`: the records of the
// headless runner on `out`, the bot's summary last. Returns 0, or 1 when
// the game stopped taking touches before the last round.
int RunAutoplay(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fenceline
