#pragma once
// The bot: plays rounds through the real input path, one pointer event a
// frame, as a finger would: press, drag, release, delivered to the scene
// at screen points traced through the main camera.
//
// On a board of bombs drawn with walls it mixes the solver's shortest
// separating lines with random legal lines, and after each round writes
// one debug log line with the board, the line, the outcome the solver
// predicted and the outcome physics gave. On a turn board it plans its
// moves and walls with the turn planner (or, with the mix's share, plays
// random legal ones). On a level of flippable rows it
// tries a set of flips and presses the start button, a different set each
// try of the same level, so that every level is won in a few tries. In any
// other mode it plays random gestures (and now and then a shown button)
// and reports each round's result, or that none came within its time.
//
// With stray presses on, it also presses at random while it waits: for a
// round to take touches, through the fades, and while a round is being
// decided. A stray press that begins a wall line makes that round the
// bot's: it finishes the line from where the game's line stands.
//
// Any frame loop can run it: call Frame() once before every frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AutoTurnPlayer.h"
#include "app/LaunchOptions.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "solver/Solver.h"

namespace fenceline {

class GameManager;
class LevelCont;
class TurnController;

class AutoPlayer {
 public:
  struct Options {
    double mix = 0.3;        // share of random lines (of random input on rows)
    std::uint64_t seed = 1;  // the bot's own draws; the game's source is left alone
    int rounds = 0;          // rounds to play; 0: without end
    double taps = 0.0;       // chance, each frame the bot waits, of a stray press
    // Where the bot's pointer events go; unset, straight to the scene. The
    // window sends them through its recorder on the way.
    std::function<void(platform::PointerKind, platform::Vec2)> deliver;
  };

  enum class Outcome { None, Won, Lost };

  struct Round {
    int number = 0;
    int board = 0;
    // "solver", "random" (lines), "stray" (a line a stray press began),
    // "turns" (planned moves and walls), "moves" (random legal ones),
    // "flips" (a set of rows flipped, then the start button), "input"
    // (random gestures)
    std::string kind;
    solver::Line line;               // the planned line: empty but for lines
    std::vector<std::string> plays;  // the rows flipped; the moves and walls
    bool drawn = false;              // the board's raised walls are exactly the line's
    Outcome predicted = Outcome::None;
    Outcome physics = Outcome::None;
    bool agrees() const { return predicted == physics; }
    bool planned() const { return kind == "solver" || kind == "random"; }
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
  struct Stroke {
    std::vector<platform::Vec2> points;  // screen points, press to release
    int pauseBefore = 0;                 // frames to wait before the press
  };

  void PlanRound();
  void PlanWallLine(const solver::Board& board);
  void PlanGestures();
  std::vector<platform::Vec2> RandomGesture(int buttonOdds, float marginX, float marginY, int fewest, int most,
                                            float step);
  void PlanFlips();
  void AdoptStrayLine();
  void GiveUpRestartedRound();
  void PlanTurnAction();
  void Deliver();
  bool StrayPress();
  void Send(platform::PointerKind kind, platform::Vec2 at);
  void FinishStrayLine();
  platform::Vec2 ScreenOf(platform::Vec3 world) const;
  void FinishRound(Outcome physics);
  bool WallMode() const;
  bool RoundOpen() const;
  bool LineUnderWay() const;
  bool TutorialLost() const;
  GameManager* Game() const;
  LevelCont* Content() const;
  bool HasRows() const;
  TurnController* Turns() const;
  void Watch(double since);

  platform::Scene& scene_;
  Options options_;
  platform::Random random_;
  std::shared_ptr<Events> events_;
  Phase phase_ = Phase::WaitForRound;
  int waitFrames_ = 0;
  std::int64_t roundStartFrame_ = 0;
  Round round_;
  std::vector<Stroke> strokes_;
  std::size_t stroke_ = 0;
  std::size_t next_ = 0;
  int pause_ = -1;                     // frames left before the stroke's press; -1: not begun
  std::vector<platform::Vec2> stray_;  // a stray press under way
  std::size_t strayNext_ = 0;
  std::int64_t lastEventFrame_ = 0;
  std::int64_t waitingSince_ = 0;
  int strayTaps_ = 0;
  bool drawnChecked_ = false;
  bool flipsFallback_ = false;  // random input on rows has fallen back on a plan
  int triesBoard_ = -1;         // the board the tries below count on
  int flipTries_ = 0;
  int flipPlan_ = -1;            // the set of flips this round played, if any
  std::map<int, int> wonFlips_;  // board: the set of flips that last won it
  AutoTurnPlayer turnPlayer_;    // the moves and walls of a turn round
  bool stalled_ = false;
  std::vector<Round> played_;
};

// The whole run of `--headless --autoplay --rounds N`: the records of the
// headless runner on `out`, the bot's summary last. Returns 0, or 1 when
// the game stopped taking touches before the last round.
int RunAutoplay(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fenceline
