#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle, in order: Awake (the creation step, for the whole new tree at
// creation or spawn, once the object is active), OnEnable, Start (the
// first-frame step, once, at the start of the object's first frame), then
// Update every frame while active and enabled. OnDisable and OnDestroy run
// when the object is deactivated or removed. Physics reports arrive as
// OnCollisionEnter and OnTriggerEnter.
//
// A component's public fields are its scene settings: their initial values
// are the defaults, and templates override them after AddComponent.

#include <functional>
#include <string_view>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {

class Object;
class Scene;
class Log;
class SettingsStore;
class Random;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // ---- Engine callbacks ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Every frame while active and enabled. A component type that keeps this
  // base version has nothing to do each frame: the first time it runs, the
  // scene takes that type off its update list, so the crowds of small
  // components cost the frame nothing. An override never calls it.
  virtual void Update();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(Object& /*other*/) {}
  virtual void OnTriggerEnter(Object& /*other*/) {}

  // ---- Conveniences for game code ----
  // Starts a routine owned by this component's object.
  RoutineHandle StartRoutine(Routine routine);
  // Creates a routine owned by this object without starting it.
  RoutineHandle CreateRoutine(Routine routine);
  // Calls `fn` once after `seconds` of game time, owned by this object.
  RoutineHandle Invoke(float seconds, std::function<void()> fn);
  void Log(std::string_view line) const;
  SettingsStore& Settings() const;
  platform::Random& Random() const;

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;   // OnEnable ran without a matching OnDisable
  bool updates_ = false;         // on the scene's update list
  std::size_t index_ = 0;        // in the scene's component list
  std::size_t updateIndex_ = 0;  // in the scene's update list, while updates_
};

}  // namespace platform
