#pragma once
// The tweening service: moves, scales or rotates an object to targets over
// a time, with an ease and a loop type, in world or local space; and the
// alpha cross-fades of screen elements. Both advance in the frame loop's
// tween stage, from the frame they were started on.
//
//   Tween::MoveTo(obj, {.y = h + 0.8f, .time = 0.2f, .ease = Ease::Linear, .isLocal = true});
//
// Axes left out of the options keep their value. Several tweens may run on
// one object at once; the one started later is applied later each frame.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class Object;
class Graphic;
class GameClock;

enum class Ease : std::uint8_t { Linear, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInOutSine, EaseOutBack };
enum class LoopType : std::uint8_t { None, Loop, PingPong };

float ApplyEase(Ease ease, float t);

struct TweenOptions {
  // Every member has a default initialiser, so a call may name only the
  // options it sets without tripping -Wmissing-field-initializers.
  std::optional<float> x = std::nullopt;
  std::optional<float> y = std::nullopt;
  std::optional<float> z = std::nullopt;
  std::optional<Vec3> rotation = std::nullopt;  // Euler degrees, for RotateTo
  float time = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::None;
  bool isLocal = false;
};

class TweenService {
 public:
  explicit TweenService(const GameClock& clock) : clock_(clock) {}

  void MoveTo(Object& obj, const TweenOptions& o);
  void ScaleTo(Object& obj, const TweenOptions& o);  // always local
  void RotateTo(Object& obj, const TweenOptions& o);
  void Stop(Object& obj);  // every tween of the object
  std::size_t CountFor(const Object& obj) const;

  // Alpha cross-fade of a screen element; a new one on the same element
  // replaces the running one; duration 0 or less sets the alpha at once.
  void CrossFade(Graphic& graphic, float target, float duration);
  bool IsFading(const Graphic& graphic) const;

  void Advance();   // the frame loop's tween stage
  void DropDead();  // forget tweens of removed objects
  std::size_t activeCount() const { return tweens_.size(); }

 private:
  enum class Kind : std::uint8_t { Move, Scale, Rotate };
  struct Tween {
    Ref<Object> target;
    Kind kind;
    Vec3 from;
    Vec3 to;
    bool axis[3];
    std::int64_t startFrame;
    float time;
    float delay;
    Ease ease;
    LoopType loop;
    bool isLocal;
    bool begun;
    std::optional<float> goal[3];
    std::optional<Vec3> goalRotation;
  };
  struct Fade {
    Ref<Graphic> graphic;
    float from;
    float to;
    std::int64_t startFrame;
    float duration;
  };
  void Add(Object& obj, Kind kind, const TweenOptions& o);
  static void Begin(Tween& tw);
  static void Apply(Tween& tw, float eased);

  const GameClock& clock_;
  std::vector<Tween> tweens_;
  std::vector<Fade> fades_;
};

// The call form game code uses, on the object's own scene:
//   Tween::MoveTo(obj, {.y = 1.0f, .time = 0.2f, .isLocal = true});
struct Tween {
  static void MoveTo(Object& obj, const TweenOptions& o);
  static void ScaleTo(Object& obj, const TweenOptions& o);
  static void RotateTo(Object& obj, const TweenOptions& o);
  static void Stop(Object& obj);
};

}  // namespace platform
