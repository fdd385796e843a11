#include "app/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/LevelRows.h"
#include "app/RecordWriter.h"
#include "app/Session.h"
#include "app/StopSignals.h"
#include "figures/TurnController.h"
#include "input/BoardReading.h"
#include "input/DragDirCreate.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "round/GameManager.h"
#include "round/LevelCont.h"
#include "round/LevelLogic.h"
#include "solver/SwipePath.h"
#include "state/Manager.h"

namespace fenceline {

namespace {

// A finger's pause before it starts a round: past the round-start fade.
constexpr int kSettleFrames = 30;
constexpr float kDragSpacing = 0.1f;  // world units between drag events
// A round whose result has not come by then is given up: a line sets the
// bombs off at once and is decided 2 s later; other modes may not end.
constexpr double kWallRoundSeconds = 10.0;
constexpr double kInputRoundSeconds = 30.0;
// A turn round lasts a few turns of about eight seconds each.
constexpr double kTurnRoundSeconds = 180.0;
// A line that has not set the bombs off this many frames after its last
// touch went astray (a touch took another wall than planned): the bot
// finishes it wall by wall from where the game's line stands.
constexpr int kStrayFrames = 30;
// A line a stray press began has no planned swipe to wait out: the bot
// goes on with it a wall every few frames.
constexpr int kStrayLineFrames = 8;
constexpr int kMostStrayTaps = 80;
// No round taking touches for this long: the game is stuck, the bot stops.
constexpr double kStallSeconds = 60.0;
// A row takes 0.3 s to turn over and refuses presses meanwhile.
constexpr int kFlipFrames = 24;
// Random input on a level of rows that has not set the walkers off by
// then falls back on a set of flips and the start button.
constexpr double kInputFallbackSeconds = 15.0;
// Rows the flip plans take in; a level has one or two.
constexpr std::size_t kMostPlannedRows = 4;

// Every order of every non-empty set of `n` rows, fewest rows first.
std::vector<std::vector<std::size_t>> FlipPlans(std::size_t n) {
  std::vector<std::vector<std::size_t>> plans;
  std::vector<std::size_t> plan;
  std::vector<bool> used(n, false);
  for (std::size_t size = 1; size <= n; ++size) {
    auto grow = [&](auto& self) -> void {
      if (plan.size() == size) {
        plans.push_back(plan);
        return;
      }
      for (std::size_t i = 0; i < n; ++i) {
        if (used[i]) continue;
        used[i] = true;
        plan.push_back(i);
        self(self);
        plan.pop_back();
        used[i] = false;
      }
    };
    grow(grow);
  }
  return plans;
}

bool Chance(platform::Random& random, double p) { return random.Range(0, 1000000) < static_cast<int>(p * 1000000.0); }

const char* OutcomeName(AutoPlayer::Outcome o) {
  switch (o) {
    case AutoPlayer::Outcome::Won:
      return "won";
    case AutoPlayer::Outcome::Lost:
      return "lost";
    default:
      return "none";
  }
}

}  // namespace

// What the game tells the log while the bot plays: the boom and the
// result's sound. Shared with the log's sink, which may outlive the bot.
struct AutoPlayer::Events {
  bool listening = true;
  bool boom = false;
  bool won = false;
  bool lost = false;
  bool restarted = false;  // the restart button or key: the board is played again
};

AutoPlayer::AutoPlayer(platform::Scene& scene, const Options& options)
    : scene_(scene),
      options_(options),
      random_(options.seed * 0x9E3779B97F4A7C15ull + 0x5EEDull),
      events_(std::make_shared<Events>()) {
  scene_.services().log.AddSink([events = events_](std::string_view channel, std::string_view text) {
    if (!events->listening) return;
    if (channel == platform::Log::kDebug && text == "GoBoom ---- ") events->boom = true;
    if (channel == platform::Log::kDebug && text == "Restart") events->restarted = true;
    if (channel == "AUDIO" && text == "Play Win") events->won = true;
    if (channel == "AUDIO" && text == "Play Fail") events->lost = true;
  });
}

AutoPlayer::~AutoPlayer() { events_->listening = false; }

bool AutoPlayer::WallMode() const {
  const Manager* m = Manager::instance.get();
  return m && m->gameType == 1 && m->shotType == 1 && m->booms && !m->booms->empty();
}

GameManager* AutoPlayer::Game() const {
  platform::Object* o = scene_.Find("GameManager");
  return o ? o->GetComponent<GameManager>() : nullptr;
}

LevelCont* AutoPlayer::Content() const {
  const GameManager* gm = Game();
  return gm && gm->levelLogic ? gm->levelLogic->levelCont.get() : nullptr;
}

bool AutoPlayer::HasRows() const {
  LevelCont* content = Content();
  return content && !RowsOf(scene_, *content).empty();
}

bool AutoPlayer::RoundOpen() const {
  const Manager* m = Manager::instance.get();
  const GameManager* gm = Game();
  if (!m || !gm || !m->allowShot || gm->hasFinished) return false;
  if (!WallMode()) return true;
  // A fresh board: no wall drawn on it yet.
  const DragDirCreate* drag = gm->dragDir.get();
  return m->allFences && !m->allFences->empty() && drag && !drag->firstFence;
}

// A lost tutorial round plays no sound: it is replayed without a banner.
bool AutoPlayer::TutorialLost() const {
  const Manager* m = Manager::instance.get();
  const GameManager* gm = Game();
  return m && gm && m->tuteRound && gm->hasFinished;
}

// A wall line under way that the bot did not start: a stray press began it.
bool AutoPlayer::LineUnderWay() const {
  const Manager* m = Manager::instance.get();
  const GameManager* gm = Game();
  if (!m || !gm || !m->allowShot || gm->hasFinished || !WallMode()) return false;
  const DragDirCreate* drag = gm->dragDir.get();
  return drag && drag->firstFence;
}

void AutoPlayer::Frame() {
  if (done()) return;
  if (StrayPress()) return;
  const std::int64_t frame = scene_.clock().frame();
  const double since = static_cast<double>(frame - roundStartFrame_) * scene_.clock().step();
  if ((phase_ == Phase::Gesture || phase_ == Phase::Watch) && events_->restarted && !events_->won && !events_->lost) {
    GiveUpRestartedRound();
    return;
  }
  switch (phase_) {
    case Phase::WaitForRound:
      if (RoundOpen()) {
        phase_ = Phase::Settle;
        waitFrames_ = kSettleFrames;
      } else if (LineUnderWay() || events_->boom) {
        AdoptStrayLine();
      } else if (static_cast<double>(frame - waitingSince_) * scene_.clock().step() > kStallSeconds) {
        stalled_ = true;
        scene_.services().log.Write(
            fmt::format("autoplay stopped: no round took touches for {} s", static_cast<int>(kStallSeconds)));
      }
      return;
    case Phase::Settle:
      if (!RoundOpen()) {
        phase_ = Phase::WaitForRound;
      } else if (--waitFrames_ <= 0) {
        PlanRound();
      }
      return;
    case Phase::Gesture:
      Deliver();
      return;
    case Phase::Watch:
      Watch(since);
      return;
  }
}

// Watching: the result, or the next gesture of a round of random input.
void AutoPlayer::Watch(double since) {
  const std::int64_t frame = scene_.clock().frame();
  const bool wallRound = round_.planned() || round_.kind == "stray";
  const bool turnRound = round_.kind == "turns" || round_.kind == "moves";
  if (events_->boom && round_.planned() && !drawnChecked_) {
    drawnChecked_ = true;
    const solver::Topology drawn = [this] {
      solver::Topology t = solver::Board{}.raised;
      for (const auto& w : round_.line) t.Raise(w);
      return t;
    }();
    const Manager* m = Manager::instance.get();
    round_.drawn = m && m->allFences && RaisedWalls(*m->allFences) == drawn;
  }
  if (events_->won || events_->lost || TutorialLost()) {
    FinishRound(events_->won ? Outcome::Won : Outcome::Lost);
  } else if (wallRound && !events_->boom &&
             frame - lastEventFrame_ > (round_.kind == "stray" ? kStrayLineFrames : kStrayFrames) &&
             strayTaps_ < kMostStrayTaps) {
    FinishStrayLine();
  } else if (since > (wallRound ? kWallRoundSeconds : turnRound ? kTurnRoundSeconds : kInputRoundSeconds)) {
    FinishRound(Outcome::None);
  } else if (turnRound) {
    PlanTurnAction();
  } else if (round_.kind == "input" && !flipsFallback_ && since > kInputFallbackSeconds && HasRows()) {
    flipsFallback_ = true;
    PlanFlips();
  } else if (round_.kind == "input" && --waitFrames_ <= 0 && Manager::instance && Manager::instance->allowShot) {
    PlanGestures();
  }
}

void AutoPlayer::PlanRound() {
  round_ = Round{};
  round_.number = static_cast<int>(played_.size()) + 1;
  round_.board = Manager::instance ? Manager::instance->level : 0;
  *events_ = Events{};
  drawnChecked_ = false;
  flipsFallback_ = false;
  roundStartFrame_ = scene_.clock().frame();
  strayTaps_ = 0;
  flipPlan_ = -1;
  if (round_.board != triesBoard_) {
    triesBoard_ = round_.board;
    const auto won = wonFlips_.find(round_.board);
    flipTries_ = won != wonFlips_.end() ? won->second : 0;
  }
  turnPlayer_.NewRound();
  if (WallMode()) {
    PlanWallLine(ReadBoard());
  } else if (Turns()) {
    round_.kind = Chance(random_, options_.mix) ? "moves" : "turns";
    strokes_.clear();
    phase_ = Phase::Watch;
  } else if (HasRows() && !Chance(random_, options_.mix)) {
    round_.kind = "flips";
    PlanFlips();
  } else {
    round_.kind = "input";
    PlanGestures();
  }
}

// A stray press began a line on a fresh board, or even set the bombs off:
// the round is the bot's, with no line of its own to compare; it finishes
// the game's line if need be. What the game has told of the round since
// the last one ended stands.
void AutoPlayer::AdoptStrayLine() {
  round_ = Round{};
  round_.number = static_cast<int>(played_.size()) + 1;
  round_.board = Manager::instance ? Manager::instance->level : 0;
  round_.kind = "stray";
  drawnChecked_ = true;
  events_->restarted = false;  // a restart before the line began was the last board's
  roundStartFrame_ = scene_.clock().frame();
  strayTaps_ = 0;
  strokes_.clear();
  phase_ = Phase::Watch;
}

// A press on the restart button (a stray one, or one of random input's)
// ended the round with no result: the round is not counted, and the bot
// plays the board again as it comes back.
void AutoPlayer::GiveUpRestartedRound() {
  scene_.services().log.Write(
      fmt::format("autoplay round {} board {} restarted: played again", round_.number, round_.board));
  *events_ = Events{};
  strokes_.clear();
  stroke_ = next_ = 0;
  pause_ = -1;
  phase_ = Phase::WaitForRound;
  waitingSince_ = scene_.clock().frame();
}

void AutoPlayer::PlanWallLine(const solver::Board& board) {
  auto pick = [this](int n) { return random_.Range(0, n); };
  const bool randomLine = Chance(random_, options_.mix);
  if (!randomLine) {
    const solver::Solution solution = solver::Shortest(board);
    if (!solution.lines.empty()) {
      round_.kind = "solver";
      round_.line = solution.lines[static_cast<std::size_t>(pick(static_cast<int>(solution.lines.size())))];
    }
  }
  if (round_.line.empty()) {
    round_.kind = "random";
    round_.line = solver::RandomLine({}, pick);
  }
  round_.predicted = solver::Separates(board, round_.line) ? Outcome::Won : Outcome::Lost;
  strokes_.clear();
  for (const auto& stroke : solver::Strokes(round_.line)) {
    strokes_.emplace_back();
    for (const platform::Vec3& p : solver::TouchPoints(stroke, kDragSpacing)) {
      strokes_.back().points.push_back(ScreenOf(p));
    }
  }
  stroke_ = next_ = 0;
  pause_ = -1;
  phase_ = Phase::Gesture;
}

platform::Vec2 AutoPlayer::ScreenOf(platform::Vec3 world) const {
  const platform::Camera* cam = scene_.mainCamera();
  if (!cam) return {0.0f, 0.0f};
  const platform::Vec3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

TurnController* AutoPlayer::Turns() const {
  LevelCont* content = Content();
  if (!content) return nullptr;
  TurnController* found = nullptr;
  scene_.ForEachActive<TurnController>([&](TurnController& t) {
    if (!found && t.object().IsChildOf(content->object())) found = &t;
  });
  return found;
}

// When the game waits for the player's move or wall, the bot plays it: the
// planner's, or a random legal one in a round of random moves.
void AutoPlayer::PlanTurnAction() {
  if (scene_.clock().frame() - lastEventFrame_ < AutoTurnPlayer::kPauseFrames) return;
  const GameManager* gm = Game();
  const TurnController* turns = Turns();
  if (!gm || !turns) return;
  auto gesture = turnPlayer_.Next(*turns, *gm, round_.kind == "turns", random_);
  if (!gesture) return;
  Stroke stroke;
  for (const platform::Vec3& p : gesture->points) stroke.points.push_back(ScreenOf(p));
  round_.plays.push_back(std::move(gesture->play));
  strokes_ = {std::move(stroke)};
  stroke_ = next_ = 0;
  pause_ = -1;
  phase_ = Phase::Gesture;
}

// A tap on the next wall of a shortest separating line that goes on from
// where the game's line stands, or, where none is left, on a wall the line
// may take next at random: the line goes on until the bombs go off.
void AutoPlayer::FinishStrayLine() {
  ++strayTaps_;
  const GameManager* gm = Game();
  if (!gm || !gm->dragDir) return;
  const solver::LineState at = ReadLine(*gm->dragDir);
  const solver::Solution solution = solver::Shortest(ReadBoard(), at);
  solver::WallPlace w{};
  if (!solution.lines.empty()) {
    const int pick = random_.Range(0, static_cast<int>(solution.lines.size()));
    w = solution.lines[static_cast<std::size_t>(pick)].front();
  } else {
    std::array<int, solver::kWalls> next;
    const int n = at.Continuations(next);
    if (n == 0) return;
    w = solver::WallPlace::FromId(next[static_cast<std::size_t>(random_.Range(0, n))]);
  }
  strokes_ = {Stroke{{ScreenOf(w.touch())}}};
  stroke_ = next_ = 0;
  pause_ = -1;
  phase_ = Phase::Gesture;
}

// A press, `drags` (from `fewest` to fewer than `most`) wandering drag
// events of up to `step` pixels each way, and the release, from a point
// `marginX`, `marginY` inside the screen's edges; one time in
// `buttonOdds`, while a button shows, a tap on it instead.
std::vector<platform::Vec2> AutoPlayer::RandomGesture(int buttonOdds, float marginX, float marginY, int fewest,
                                                      int most, float step) {
  const platform::Vec2 screen = scene_.screenSize();
  std::vector<platform::Vec2> buttons;
  scene_.ForEachActive<platform::Button>([&](platform::Button& b) {
    const platform::Vec3 at = b.object().position();
    if (b.AcceptsPress({at.x, at.y})) buttons.emplace_back(at.x, at.y);
  });
  if (!buttons.empty() && random_.Range(0, buttonOdds) == 0) {
    const platform::Vec2 at = buttons[static_cast<std::size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
    return {at, at};
  }
  std::vector<platform::Vec2> touches;
  platform::Vec2 at{random_.Range(marginX, screen.x - marginX), random_.Range(marginY, screen.y - marginY)};
  touches.push_back(at);
  const int drags = random_.Range(fewest, most);
  for (int i = 0; i < drags; ++i) {
    at.x = std::clamp(at.x + random_.Range(-step, step), 0.0f, screen.x);
    at.y = std::clamp(at.y + random_.Range(-step, step), 0.0f, screen.y);
    touches.push_back(at);
  }
  return touches;
}

// A random gesture anywhere on the screen: a press, a wandering drag and
// a release; now and then a press on a button that shows instead.
void AutoPlayer::PlanGestures() {
  strokes_.assign(1, {});
  stroke_ = next_ = 0;
  pause_ = -1;
  strokes_.front().points = RandomGesture(5, 20.0f, 40.0f, 5, 16, 40.0f);
  phase_ = Phase::Gesture;
}

// The next set of flips this level has not been tried with, counted over
// its tries: each row of the set is flipped once, in the set's order, then
// the start button is pressed. Every set comes round within a few tries,
// and one of them wins.
void AutoPlayer::PlanFlips() {
  LevelCont* content = Content();
  GameManager* gm = Game();
  if (!content || !gm) return;
  const platform::Button* go = gm->startActionButton.get();
  if (go && go->object().activeInHierarchy() && !go->interactable) return;  // the walkers are off
  const std::vector<LevelRow> rows = RowsOf(scene_, *content);
  const auto plans = FlipPlans(std::min(rows.size(), kMostPlannedRows));
  if (plans.empty()) return;
  flipPlan_ = static_cast<int>(static_cast<std::size_t>(flipTries_++) % plans.size());
  const std::vector<std::size_t>& plan = plans[static_cast<std::size_t>(flipPlan_)];
  strokes_.clear();
  round_.plays.clear();
  int rowCount = 0, sideCount = 0;
  std::vector<std::string> names;
  for (const LevelRow& row : rows) {
    names.push_back(row.side ? fmt::format("side{}", sideCount++) : fmt::format("row{}", rowCount++));
  }
  auto tap = [this](platform::Vec2 at) { strokes_.push_back({{at, at}, strokes_.empty() ? 0 : kFlipFrames}); };
  for (std::size_t i : plan) {
    if (rows[i].tap) tap(*rows[i].tap);
    round_.plays.push_back(names[i]);
  }
  if (go) {
    const platform::Vec3 at = go->object().position();
    tap({at.x, at.y});
  }
  stroke_ = next_ = 0;
  pause_ = -1;
  phase_ = Phase::Gesture;
}

// One event a frame: a stroke's press (after its pause), its drags, and
// its release with the end of the drag on the same frame; the next
// stroke's press follows.
void AutoPlayer::Deliver() {
  if (stroke_ >= strokes_.size()) {
    phase_ = Phase::Watch;
    return;
  }
  const Stroke& stroke = strokes_[stroke_];
  if (next_ == 0) {
    if (pause_ < 0) pause_ = stroke.pauseBefore;
    if (pause_ > 0) {
      --pause_;
      return;
    }
  }
  if (stroke.points.empty()) {
    ++stroke_;
    pause_ = -1;
    return;
  }
  const platform::Vec2 at = stroke.points[next_];
  lastEventFrame_ = scene_.clock().frame();
  Send(next_ == 0 ? platform::PointerKind::Down : platform::PointerKind::Drag, at);
  if (++next_ < stroke.points.size()) return;
  Send(platform::PointerKind::Up, at);
  Send(platform::PointerKind::EndDrag, at);
  next_ = 0;
  pause_ = -1;
  if (++stroke_ < strokes_.size()) return;
  phase_ = Phase::Watch;
  waitFrames_ = random_.Range(10, 41);  // between gestures of random input
}

// A press at a random moment while the bot waits or watches: a tap, a
// short drag, or a shown button, one event a frame like any other. It
// lands wherever the round happens to be: the fades, the burst, the
// banners, a row turning, the opponent's answer.
bool AutoPlayer::StrayPress() {
  if (strayNext_ < stray_.size()) {
    const platform::Vec2 at = stray_[strayNext_];
    lastEventFrame_ = scene_.clock().frame();
    Send(strayNext_ == 0 ? platform::PointerKind::Down : platform::PointerKind::Drag, at);
    if (++strayNext_ == stray_.size()) {
      Send(platform::PointerKind::Up, at);
      Send(platform::PointerKind::EndDrag, at);
    }
    return true;
  }
  // Nor while the bot finishes a wall line: until the bombs go off, the
  // line is the bot's to draw.
  const bool lineToFinish = phase_ == Phase::Watch && (round_.planned() || round_.kind == "stray") && !events_->boom;
  if (options_.taps <= 0.0 || phase_ == Phase::Gesture || lineToFinish || !Chance(random_, options_.taps)) return false;
  stray_ = RandomGesture(3, 0.0f, 0.0f, 1, 9, 60.0f);
  strayNext_ = 0;
  return StrayPress();
}

void AutoPlayer::Send(platform::PointerKind kind, platform::Vec2 at) {
  if (options_.deliver) {
    options_.deliver(kind, at);
  } else {
    scene_.DeliverPointer(kind, at);
  }
}

void AutoPlayer::FinishRound(Outcome physics) {
  round_.physics = physics;
  // The set of flips that won a level is the first tried when it comes round again.
  if (physics == Outcome::Won && flipPlan_ >= 0) wonFlips_[round_.board] = flipPlan_;
  flipPlan_ = -1;
  scene_.services().log.Write(Describe(round_));
  played_.push_back(round_);
  *events_ = Events{};
  phase_ = Phase::WaitForRound;
  waitingSince_ = scene_.clock().frame();
}

std::string AutoPlayer::Describe(const Round& round) {
  std::string s = fmt::format("autoplay round {} board {} {}", round.number, round.board, round.kind);
  if (!round.planned()) {
    for (const auto& p : round.plays) s += " " + p;
    return s + fmt::format(" physics {}", OutcomeName(round.physics));
  }
  for (const auto& w : round.line) s += " " + w.name();
  s += fmt::format(" predicted {} physics {} {}", OutcomeName(round.predicted), OutcomeName(round.physics),
                   round.agrees() ? "agree" : "disagree");
  if (!round.drawn) s += " walls-differ";
  return s;
}

std::vector<std::string> AutoPlayer::Summary() const {
  int solverLines = 0, randomLines = 0, input = 0, disagree = 0, flips = 0, stray = 0, turns = 0, moves = 0;
  for (const Round& r : played_) {
    if (r.kind == "solver") ++solverLines;
    if (r.kind == "random") ++randomLines;
    if (r.kind == "input") ++input;
    if (r.kind == "flips") ++flips;
    if (r.kind == "stray") ++stray;
    if (r.kind == "turns") ++turns;
    if (r.kind == "moves") ++moves;
    if (r.planned() && !r.agrees()) ++disagree;
  }
  std::vector<std::string> out;
  out.push_back(
      fmt::format("autoplay done: {} rounds, {} solver lines, {} random lines, {} of random input, {} disagree",
                  played_.size(), solverLines, randomLines, input, disagree));
  if (flips + stray + turns + moves > 0) {
    out.push_back(fmt::format("autoplay also: {} planned turns, {} random turns, {} flip plans, {} stray lines", turns,
                              moves, flips, stray));
  }
  for (const Round& r : played_) {
    if (r.planned() && !r.agrees()) out.push_back("autoplay disagrees: " + Describe(r));
  }
  return out;
}

int RunAutoplay(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  StopSignals::Install();
  Session session(options, err);
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  session.Start();
  // As in a scripted run: each frame's records leave as it ends, and a
  // signal ends the run between two frames, its records whole.
  auto endOfFrame = [&writer] {
    writer.Flush();
    if (const int signal = StopSignals::Pending()) StopSignals::EndAsSignalled(signal);
  };
  endOfFrame();
  AutoPlayer bot(
      session.scene(),
      {.mix = options.autoplayMix, .seed = options.seed, .rounds = options.rounds, .taps = options.autoplayTaps});
  while (!bot.done()) {
    bot.Frame();
    session.scene().RunFrame();
    endOfFrame();
  }
  for (const std::string& line : bot.Summary()) session.services().log.Write(line);
  writer.Flush();
  if (bot.stalled()) {
    err << "fenceline: autoplay stopped after " << bot.played().size() << " rounds: the game took no touches\n";
    return 1;
  }
  return 0;
}

}  // namespace fenceline
