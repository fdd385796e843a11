#include "app/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/RecordWriter.h"
#include "app/Session.h"
#include "input/BoardReading.h"
#include "input/DragDirCreate.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "round/GameManager.h"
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
// A line that has not set the bombs off this many frames after its last
// touch went astray (a touch took another wall than planned): the bot
// finishes it wall by wall from where the game's line stands.
constexpr int kStrayFrames = 30;
constexpr int kMostStrayTaps = 80;
// No round taking touches for this long: the game is stuck, the bot stops.
constexpr double kStallSeconds = 60.0;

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

GameManager* FindGameManager(platform::Scene& scene) {
  platform::Object* o = scene.Find("GameManager");
  return o ? o->GetComponent<GameManager>() : nullptr;
}

}  // namespace

// What the game tells the log while the bot plays: the boom and the
// result's sound. Shared with the log's sink, which may outlive the bot.
struct AutoPlayer::Events {
  bool listening = true;
  bool boom = false;
  bool won = false;
  bool lost = false;
};

AutoPlayer::AutoPlayer(platform::Scene& scene, const Options& options)
    : scene_(scene),
      options_(options),
      random_(options.seed * 0x9E3779B97F4A7C15ull + 0x5EEDull),
      events_(std::make_shared<Events>()) {
  scene_.services().log.AddSink([events = events_](std::string_view channel, std::string_view text) {
    if (!events->listening) return;
    if (channel == platform::Log::kDebug && text == "GoBoom ---- ") events->boom = true;
    if (channel == "AUDIO" && text == "Play Win") events->won = true;
    if (channel == "AUDIO" && text == "Play Fail") events->lost = true;
  });
}

AutoPlayer::~AutoPlayer() { events_->listening = false; }

bool AutoPlayer::WallMode() const {
  const Manager* m = Manager::instance.get();
  return m && m->gameType == 1 && m->shotType == 1 && m->booms && !m->booms->empty();
}

bool AutoPlayer::RoundOpen() const {
  const Manager* m = Manager::instance.get();
  const GameManager* gm = FindGameManager(scene_);
  if (!m || !gm || !m->allowShot || gm->hasFinished) return false;
  if (!WallMode()) return true;
  // A fresh board: no wall drawn on it yet.
  const DragDirCreate* drag = gm->dragDir.get();
  return m->allFences && !m->allFences->empty() && drag && !drag->firstFence;
}

void AutoPlayer::Frame() {
  if (done()) return;
  const std::int64_t frame = scene_.clock().frame();
  const double since = static_cast<double>(frame - roundStartFrame_) * scene_.clock().step();
  switch (phase_) {
    case Phase::WaitForRound:
      if (RoundOpen()) {
        phase_ = Phase::Settle;
        waitFrames_ = kSettleFrames;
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
      break;
  }
  // Watching: the result, or the next gesture of a round of random input.
  if (events_->boom && round_.kind != "input" && !drawnChecked_) {
    drawnChecked_ = true;
    const solver::Topology drawn = [this] {
      solver::Topology t = solver::Board{}.raised;
      for (const auto& w : round_.line) t.Raise(w);
      return t;
    }();
    const Manager* m = Manager::instance.get();
    round_.drawn = m && m->allFences && RaisedWalls(*m->allFences) == drawn;
  }
  if (events_->won || events_->lost) {
    FinishRound(events_->lost ? Outcome::Lost : Outcome::Won);
  } else if (round_.kind != "input" && !events_->boom && frame - lastEventFrame_ > kStrayFrames &&
             strayTaps_ < kMostStrayTaps) {
    FinishStrayLine();
  } else if (since > (round_.kind == "input" ? kInputRoundSeconds : kWallRoundSeconds)) {
    FinishRound(Outcome::None);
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
  roundStartFrame_ = scene_.clock().frame();
  strayTaps_ = 0;
  if (WallMode()) {
    PlanWallLine(ReadBoard());
  } else {
    round_.kind = "input";
    PlanGestures();
  }
}

void AutoPlayer::PlanWallLine(const solver::Board& board) {
  auto pick = [this](int n) { return random_.Range(0, n); };
  const bool randomLine = random_.Range(0, 1000000) < static_cast<int>(options_.mix * 1000000.0);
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
    for (const platform::Vec3& p : solver::TouchPoints(stroke, kDragSpacing)) strokes_.back().push_back(ScreenOf(p));
  }
  stroke_ = next_ = 0;
  phase_ = Phase::Gesture;
}

platform::Vec2 AutoPlayer::ScreenOf(platform::Vec3 world) const {
  const platform::Camera* cam = scene_.mainCamera();
  if (!cam) return {0.0f, 0.0f};
  const platform::Vec3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// A tap on a wall the game's line may take next, at random: the line goes
// on from wherever it stands until the bombs go off.
void AutoPlayer::FinishStrayLine() {
  ++strayTaps_;
  const GameManager* gm = FindGameManager(scene_);
  if (!gm || !gm->dragDir) return;
  const solver::LineState at = ReadLine(*gm->dragDir);
  std::array<int, solver::kWalls> next;
  const int n = at.Continuations(next);
  if (n == 0) return;
  const solver::WallPlace w = solver::WallPlace::FromId(next[static_cast<std::size_t>(random_.Range(0, n))]);
  strokes_ = {{ScreenOf(w.touch())}};
  stroke_ = next_ = 0;
  phase_ = Phase::Gesture;
}

// A random gesture anywhere on the screen: a press, a wandering drag and
// a release; now and then a press on a button that shows instead.
void AutoPlayer::PlanGestures() {
  strokes_.assign(1, {});
  std::vector<platform::Vec2>& touches = strokes_.front();
  stroke_ = next_ = 0;
  const platform::Vec2 screen = scene_.screenSize();
  std::vector<platform::Vec2> buttons;
  scene_.ForEachActive<platform::Button>([&](platform::Button& b) {
    const platform::Vec3 at = b.object().position();
    if (b.AcceptsPress({at.x, at.y})) buttons.emplace_back(at.x, at.y);
  });
  if (!buttons.empty() && random_.Range(0, 5) == 0) {
    const platform::Vec2 at = buttons[static_cast<std::size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
    touches = {at, at};
  } else {
    platform::Vec2 at{random_.Range(20.0f, screen.x - 20.0f), random_.Range(40.0f, screen.y - 40.0f)};
    touches.push_back(at);
    const int drags = random_.Range(5, 16);
    for (int i = 0; i < drags; ++i) {
      at.x = std::clamp(at.x + random_.Range(-40.0f, 40.0f), 0.0f, screen.x);
      at.y = std::clamp(at.y + random_.Range(-40.0f, 40.0f), 0.0f, screen.y);
      touches.push_back(at);
    }
  }
  phase_ = Phase::Gesture;
}

// One event a frame: a stroke's press, its drags, and its release with
// the end of the drag on the same frame; the next stroke's press follows.
void AutoPlayer::Deliver() {
  if (stroke_ >= strokes_.size()) return;
  const std::vector<platform::Vec2>& stroke = strokes_[stroke_];
  if (stroke.empty()) {
    ++stroke_;
    return;
  }
  const platform::Vec2 at = stroke[next_];
  lastEventFrame_ = scene_.clock().frame();
  Send(next_ == 0 ? platform::PointerKind::Down : platform::PointerKind::Drag, at);
  if (++next_ < stroke.size()) return;
  Send(platform::PointerKind::Up, at);
  Send(platform::PointerKind::EndDrag, at);
  next_ = 0;
  if (++stroke_ < strokes_.size()) return;
  phase_ = Phase::Watch;
  waitFrames_ = random_.Range(10, 41);  // between gestures of random input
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
  scene_.services().log.Write(Describe(round_));
  played_.push_back(round_);
  *events_ = Events{};
  phase_ = Phase::WaitForRound;
  waitingSince_ = scene_.clock().frame();
}

std::string AutoPlayer::Describe(const Round& round) {
  std::string s = fmt::format("autoplay round {} board {} {}", round.number, round.board, round.kind);
  if (round.kind == "input") return s + fmt::format(" physics {}", OutcomeName(round.physics));
  for (const auto& w : round.line) s += " " + w.name();
  s += fmt::format(" predicted {} physics {} {}", OutcomeName(round.predicted), OutcomeName(round.physics),
                   round.agrees() ? "agree" : "disagree");
  if (!round.drawn) s += " walls-differ";
  return s;
}

std::vector<std::string> AutoPlayer::Summary() const {
  int solverLines = 0, randomLines = 0, input = 0, disagree = 0;
  for (const Round& r : played_) {
    if (r.kind == "solver") ++solverLines;
    if (r.kind == "random") ++randomLines;
    if (r.kind == "input") ++input;
    if (r.kind != "input" && !r.agrees()) ++disagree;
  }
  std::vector<std::string> out;
  out.push_back(
      fmt::format("autoplay done: {} rounds, {} solver lines, {} random lines, {} of random input, {} disagree",
                  played_.size(), solverLines, randomLines, input, disagree));
  for (const Round& r : played_) {
    if (r.kind != "input" && !r.agrees()) out.push_back("autoplay disagrees: " + Describe(r));
  }
  return out;
}

int RunAutoplay(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  Session session(options, err);
  RecordWriter writer(out, session.scene().clock());
  AttachRecords(session, writer);
  session.Start();
  AutoPlayer bot(session.scene(), {.mix = options.autoplayMix, .seed = options.seed, .rounds = options.rounds});
  while (!bot.done()) {
    bot.Frame();
    session.scene().RunFrame();
  }
  for (const std::string& line : bot.Summary()) session.services().log.Write(line);
  out.flush();
  if (bot.stalled()) {
    err << "fenceline: autoplay stopped after " << bot.played().size() << " rounds: the game took no touches\n";
    return 1;
  }
  return 0;
}

}  // namespace fenceline
