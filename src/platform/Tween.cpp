/*
 * Animates position, scale and rotation of objects and the alpha of graphics, with progress
 * computed from frame numbers instead of summed up. Requests pass through Add, which queues an
 * entry; Advance then finds its progress, has Begin capture the start values once, and hands the
 * eased fraction to Apply. Entries hold references, so one whose object has gone is dropped, not
 * written to. Cross-fades sit in their own list, run linearly and advance after the tweens.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace platform {

// Maps progress, clamped to 0..1, to an eased fraction. EaseInOutQuad at 0.75 gives -1 + 2.5 *
// 0.75 = 0.875. EaseOutBack passes its goal before settling: 0.5 gives about 1.088, so callers
// must accept results above 1.
float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseInQuad:
      return t * t;
    case Ease::EaseOutQuad:
      return -t * (t - 2.0f);
    case Ease::EaseInOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::EaseInOutSine:
      return -0.5f * (std::cos(3.14159265f * t) - 1.0f);
    case Ease::EaseOutBack: {
      const float s = 1.70158f;
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
  }
  return t;
}

namespace {
// Whether a run of `time` seconds has ended after `elapsed`. The tolerance of
// 1e-4 frames is the one waits use: a time given as a float such as 0.2f is a
// hair above 0.2 and must still end on frame 12, not linger to frame 13.
bool Ended(double elapsed, float time, double step) { return elapsed >= static_cast<double>(time) - step * 1e-4; }

// Shortest way round from one angle to another, as the rotation tween turns.
float ShortestTarget(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes +20, so the target is 370. The result may
  // lie outside 0..360; wrapping it would make the tween turn the long way.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return from + d;
}
}  // namespace

void TweenService::Add(Object& obj, Kind kind, const TweenOptions& o) {
  Tween tw{};
  tw.target = Ref<Object>(obj);
  tw.kind = kind;
  tw.startFrame = clock_.frame();
  tw.time = o.time;
  tw.delay = o.delay;
  tw.ease = o.ease;
  tw.loop = o.loopType;
  tw.isLocal = kind == Kind::Scale ? true : o.isLocal;
  tw.goal[0] = o.x;
  tw.goal[1] = o.y;
  tw.goal[2] = o.z;
  tw.goalRotation = o.rotation;
  // Both must be zero: with a delay, even a zero-time tween has to wait in the queue for Advance.
  if (tw.time <= 0.0f && tw.delay <= 0.0f) {
    Begin(tw);
    Apply(tw, 1.0f);  // a zero-time tween lands at once
    return;
  }
  tweens_.push_back(tw);
}

// A tween takes its starting values when it begins to run, not when it is
// asked for: a tween started in the frame another one on the same object
// ends starts from where that one landed.
void TweenService::Begin(Tween& tw) {
  tw.begun = true;
  // The target is alive here: Add was just handed the object, and Advance skips dead entries
  // first.
  Object& obj = *tw.target;
  switch (tw.kind) {
    case Kind::Move:
      tw.from = tw.isLocal ? obj.localPosition : obj.position();
      break;
    case Kind::Scale:
      tw.from = obj.localScale;
      break;
    case Kind::Rotate:
      tw.from = tw.isLocal ? obj.localEulerAngles() : obj.eulerAngles();
      break;
  }
  tw.to = tw.from;
  if (tw.kind == Kind::Rotate) {
    // A full goal rotation wins over the separate x, y and z goals; an axis with neither keeps its
    // starting angle.
    const Vec3 r = tw.goalRotation.value_or(
        Vec3(tw.goal[0].value_or(tw.from.x), tw.goal[1].value_or(tw.from.y), tw.goal[2].value_or(tw.from.z)));
    for (int i = 0; i < 3; ++i) {
      tw.to[i] = ShortestTarget(tw.from[i], r[i]);
      tw.axis[i] = true;
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      tw.axis[i] = tw.goal[i].has_value();
      if (tw.axis[i]) tw.to[i] = *tw.goal[i];
    }
  }
}

void TweenService::MoveTo(Object& obj, const TweenOptions& o) { Add(obj, Kind::Move, o); }
void TweenService::ScaleTo(Object& obj, const TweenOptions& o) { Add(obj, Kind::Scale, o); }
void TweenService::RotateTo(Object& obj, const TweenOptions& o) { Add(obj, Kind::Rotate, o); }

// Removes the object's tweens where they stand, without landing them on their goals. Cross-fades
// are not touched.
void TweenService::Stop(Object& obj) {
  const ObjectId id = obj.id();
  std::erase_if(tweens_, [id](const Tween& t) { return t.target.id() == id; });
}

std::size_t TweenService::CountFor(const Object& obj) const {
  const ObjectId id = obj.id();
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.target.id() == id; }));
}

void TweenService::Apply(Tween& tw, float eased) {
  Object* obj = tw.target.get();
  if (!obj) return;
  Vec3 v = tw.from + (tw.to - tw.from) * eased;
  switch (tw.kind) {
    case Kind::Move: {
      // Starts from the current position and replaces just the axes with a goal, so other code or
      // another tween can move the remaining ones meanwhile.
      Vec3 cur = tw.isLocal ? obj->localPosition : obj->position();
      for (int i = 0; i < 3; ++i) {
        if (tw.axis[i]) cur[i] = v[i];
      }
      if (tw.isLocal) {
        obj->localPosition = cur;
      } else {
        obj->SetPosition(cur);
      }
      break;
    }
    case Kind::Scale: {
      for (int i = 0; i < 3; ++i) {
        if (tw.axis[i]) obj->localScale[i] = v[i];
      }
      break;
    }
    case Kind::Rotate:
      if (tw.isLocal) {
        obj->SetLocalEulerAngles(v);
      } else {
        obj->SetEulerAngles(v);
      }
      break;
  }
}

void TweenService::Advance() {
  const double step = clock_.step();
  const std::int64_t now = clock_.frame();
  // Index loop: applying a tween never adds one, but keep it robust anyway.
  std::size_t write = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tw = tweens_[i];
    if (!tw.target) continue;
    // Negative while the delay lasts; the tween is then kept but neither begun nor applied.
    const double elapsed = static_cast<double>(now - tw.startFrame) * step - tw.delay;
    bool finished = false;
    if (elapsed >= 0.0) {
      if (!tw.begun) Begin(tw);
      double t = tw.time > 0.0f ? elapsed / tw.time : 1.0;
      switch (tw.loop) {
        case LoopType::None:
          // Setting t to exactly 1 lands the tween on its goal despite the tolerance. Looping
          // tweens never finish, so they last until Stop or the loss of their object.
          if (Ended(elapsed, tw.time, step)) {
            t = 1.0;
            finished = true;
          }
          break;
        case LoopType::Loop:
          t = t - std::floor(t);
          break;
        case LoopType::PingPong: {
          // Runs forward, then back: t = 1.25 gives 0.75, and t = 2 is at the start again.
          const double m = std::fmod(t, 2.0);
          t = m <= 1.0 ? m : 2.0 - m;
          break;
        }
      }
      Apply(tw, ApplyEase(tw.ease, static_cast<float>(t)));
    }
    // Survivors slide down over finished and dead entries, keeping their order, so of two tweens
    // on one axis the later added still writes last.
    if (!finished) tweens_[write++] = tw;
  }
  tweens_.resize(write);

  std::size_t fw = 0;
  for (std::size_t i = 0; i < fades_.size(); ++i) {
    Fade& f = fades_[i];
    Graphic* g = f.graphic.get();
    if (!g) continue;
    const double elapsed = static_cast<double>(now - f.startFrame) * step;
    // CrossFade stores only durations above zero, so this division is well defined.
    const double t = std::min(1.0, elapsed / f.duration);
    g->alpha = f.from + (f.to - f.from) * static_cast<float>(t);
    if (!Ended(elapsed, f.duration, step)) {
      fades_[fw++] = f;
    } else {
      g->alpha = f.to;
    }
  }
  fades_.resize(fw);
}

void TweenService::CrossFade(Graphic& graphic, float target, float duration) {
  // A graphic has at most one fade. The new one replaces the old and starts from the alpha reached
  // so far; even a zero-duration call cancels the old fade, which would otherwise overwrite the
  // target on the next Advance.
  std::erase_if(fades_, [&graphic](const Fade& f) { return f.graphic.get() == &graphic; });
  if (duration <= 0.0f) {
    graphic.alpha = target;
    return;
  }
  fades_.push_back({Ref<Graphic>(graphic), graphic.alpha, target, clock_.frame(), duration});
}

bool TweenService::IsFading(const Graphic& graphic) const {
  return std::any_of(fades_.begin(), fades_.end(), [&graphic](const Fade& f) { return f.graphic.get() == &graphic; });
}

void TweenService::DropDead() {
  std::erase_if(tweens_, [](const Tween& t) { return !t.target; });
  std::erase_if(fades_, [](const Fade& f) { return !f.graphic; });
}

void Tween::MoveTo(Object& obj, const TweenOptions& o) { obj.scene().tweens().MoveTo(obj, o); }
void Tween::ScaleTo(Object& obj, const TweenOptions& o) { obj.scene().tweens().ScaleTo(obj, o); }
void Tween::RotateTo(Object& obj, const TweenOptions& o) { obj.scene().tweens().RotateTo(obj, o); }
void Tween::Stop(Object& obj) { obj.scene().tweens().Stop(obj); }

}  // namespace platform
