#include "BurstRound.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/GameScene.h"
#include "content/HandPaths.h"
#include "figures/CrowdPhysics.h"
#include "figures/People.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "state/Manager.h"

namespace bench {

using platform::Vec3;

int BoardOf(int figures) { return figures >= 360 ? 2 : 0; }

BurstRound::BurstRound(int board, std::uint64_t seed) : board_(board) {
  services_.random.Seed(seed);
  scene_ = std::make_unique<platform::Scene>(services_);
  fenceline::content::GameSceneOptions options;
  options.level = board;
  fenceline::content::BuildGameScene(*scene_, options);
  scene_->RunFor(0.5);  // set-up and the round-start fade
}

BurstRound::~BurstRound() = default;

void BurstRound::SwipeWinningLine() { Swipe(fenceline::content::WinningSwipe(board_)); }

void BurstRound::Swipe(const std::vector<Vec3>& corners) {
  const platform::Camera& cam = *scene_->mainCamera();
  auto screen = [&](Vec3 world) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return platform::Vec2{s.x, s.y};
  };
  scene_->DeliverPointer(platform::PointerKind::Down, screen(corners.front()));
  Vec3 at = corners.front();
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vec3 to = corners[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(at, to) / 0.1f)));
    for (int k = 1; k <= steps; ++k) {
      scene_->RunFrame();
      scene_->DeliverPointer(platform::PointerKind::Drag,
                             screen(at + (to - at) * (static_cast<float>(k) / static_cast<float>(steps))));
    }
    at = to;
  }
  scene_->DeliverPointer(platform::PointerKind::Up, screen(at));
  scene_->DeliverPointer(platform::PointerKind::EndDrag, screen(at));
}

int BurstRound::PlayLostRound() {
  const fenceline::Manager& manager = *fenceline::Manager::instance;
  Swipe({{0.0f, 0.6f, -1.4f}, {0.0f, 0.6f, -4.3f}});
  if (manager.allowShot) return -1;  // the bombs did not go off
  // The boom closed input; the next round opens it again.
  for (int frames = 0; !manager.allowShot && frames < 1200; ++frames) scene_->RunFrame();
  scene_->RunFor(0.5);  // the round-start fade, as at launch
  return manager.level;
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

BurstRecord RecordBurst(int figures) {
  BurstRound round(BoardOf(figures));
  round.PlayLostRound();  // as the game-frame benchmark plays it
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
