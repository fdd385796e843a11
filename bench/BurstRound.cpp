#include "BurstRound.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/GameBoard.h"
#include "content/GameScene.h"
#include "figures/CrowdPhysics.h"
#include "figures/People.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "solver/Solver.h"
#include "solver/SwipePath.h"
#include "state/Manager.h"

namespace bench {

using platform::Vec3;

int BoardOf(int figures) { return figures >= 360 ? 2 : 0; }

BurstRound::BurstRound(int board, std::uint64_t seed) {
  services_.random.Seed(seed);
  scene_ = std::make_unique<platform::Scene>(services_);
  fenceline::content::GameSceneOptions options;
  options.level = board;
  fenceline::content::BuildGameScene(*scene_, options);
  scene_->RunFor(0.5);  // set-up and the round-start fade
}

BurstRound::~BurstRound() = default;

int BurstRound::board() const { return fenceline::Manager::instance->level; }

void BurstRound::SwipeWinningLine() {
  // The line the first rounds' hand traces: a shortest one that parts the colours.
  const auto best = fenceline::solver::Shortest({fenceline::GameBoard::BombsOf(board()), {}});
  if (!best.lines.empty()) Swipe(best.lines.front());
}

void BurstRound::Swipe(const fenceline::solver::Line& walls) {
  const platform::Camera& cam = *scene_->mainCamera();
  auto screen = [&](Vec3 world) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return platform::Vec2{s.x, s.y};
  };
  // As a careful finger draws it, one drag event a frame.
  for (const auto& stroke : fenceline::solver::Strokes(walls)) {
    const auto points = fenceline::solver::TouchPoints(stroke, 0.1f);
    scene_->DeliverPointer(platform::PointerKind::Down, screen(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) {
      scene_->RunFrame();
      scene_->DeliverPointer(platform::PointerKind::Drag, screen(points[i]));
    }
    scene_->DeliverPointer(platform::PointerKind::Up, screen(points.back()));
    scene_->DeliverPointer(platform::PointerKind::EndDrag, screen(points.back()));
  }
}

void BurstRound::FinishRound() {
  const fenceline::Manager& manager = *fenceline::Manager::instance;
  for (int frames = 0; !manager.allowShot && frames < 1200; ++frames) scene_->RunFrame();
  scene_->RunFor(0.5);  // the round-start fade, as at launch
}

void BurstRound::WinUntil(int board) {
  for (int rounds = 0; this->board() != board && rounds < 8; ++rounds) {
    SwipeWinningLine();
    FinishRound();
  }
}

void BurstRound::WarmUp() {
  const int start = board();
  SwipeWinningLine();
  FinishRound();
  WinUntil(start);
}

int BurstRound::liveFigures() const {
  int n = 0;
  scene_->ForEachActive<fenceline::People>([&n](fenceline::People&) { ++n; });
  return n;
}

int BurstRound::RunUntilOut(int figures) {
  int frames = 0;
  while (liveFigures() < figures && frames < 600) {
    scene_->RunFrame();
    ++frames;
  }
  scene_->RunFrame();  // the last figure's first step
  return frames + 1;
}

namespace {

bool OnBody(const platform::Object& o) {
  for (const platform::Object* p = &o; p; p = p->parent()) {
    if (p->GetComponent<platform::RigidBody>()) return true;
  }
  return false;
}

std::vector<BurstRecord::Box> SolidBoxes(platform::Scene& scene) {
  std::vector<BurstRecord::Box> out;
  scene.ForEachActive<platform::BoxCollider>([&out](platform::BoxCollider& c) {
    const platform::Object& o = c.object();
    if (c.isTrigger || OnBody(o)) return;
    const Vec3 scale = o.lossyScale();
    const platform::Quat rot = o.rotation();
    out.push_back({o.position() + rot * (c.center * scale), rot, glm::abs(c.size * scale), c.friction, c.restitution});
  });
  return out;
}

}  // namespace

void NextCrowd(std::unique_ptr<BurstRound>& round, int figures) {
  const int board = BoardOf(figures);
  if (!round) {
    round = std::make_unique<BurstRound>(board);
    round->WarmUp();
  } else {
    // The good-round check ends the crowd phase soon after the timed frames.
    round->FinishRound();
    round->WinUntil(board);
  }
  round->SwipeWinningLine();
  round->RunUntilOut(figures);
}

BurstRecord RecordBurst(int figures) {
  BurstRound round(BoardOf(figures));
  round.WarmUp();  // as the game-frame benchmark plays it
  round.SwipeWinningLine();
  BurstRecord record;
  record.boxes = SolidBoxes(round.scene());
  // A figure is spawned in one frame and takes its first step in the next;
  // its kick is read back from its flight after that step, at the game's
  // spawn speed.
  std::map<const platform::Object*, std::size_t> seen;
  std::vector<const fenceline::People*> fresh;
  int frame = 0;
  while (static_cast<int>(seen.size()) < figures && frame < 600) {
    round.scene().RunFrame();
    ++frame;
    for (const fenceline::People* p : fresh) {
      const Vec3 v = p->rb ? p->rb->velocity() : Vec3(0.0f);
      const float flat = std::sqrt(v.x * v.x + v.z * v.z);
      if (flat > 0.0f) {
        const float k = fenceline::kSpawnSpeed / flat;
        record.figures[seen[&p->object()]].velocity = {v.x * k, 0.0f, v.z * k};
      }
    }
    fresh.clear();
    round.scene().ForEachActive<fenceline::People>([&](fenceline::People& p) {
      if (seen.count(&p.object())) return;
      seen[&p.object()] = record.figures.size();
      record.figures.push_back({frame + 1, p.object().position(), Vec3(0.0f)});
      fresh.push_back(&p);
    });
  }
  // The next frame is the last figure's first step; timing starts after it.
  record.firstTimedFrame = frame + 2;
  return record;
}

}  // namespace bench
