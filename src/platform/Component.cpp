/*
 * Gives components their way to the scene: switching on and off, routines and services are all
 * reached through the owning object, so these calls need a component that is already attached.
 */
#include "platform/Component.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace platform {

Scene& Component::scene() const { return object_->scene(); }

bool Component::isActiveAndEnabled() const {
  if (!enabled_) return false;
  // Active in the tree and not under a removal still to come: a removed
  // subtree falls silent as a whole, not only at its root.
  for (const Object* o = object_; o; o = o->parent()) {
    if (!o->activeSelf() || o->removalPending()) return false;
  }
  return true;
}

void Component::Update() {
  if (object_) scene().NoOwnUpdate(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or under an inactive object, only the flag changes; the scene is told nothing.
  if (!awoken_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    scene().Activate(*this);
  } else {
    scene().Deactivate(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return scene().routines().Start(object(), std::move(routine));
}

RoutineHandle Component::CreateRoutine(Routine routine) {
  return scene().routines().Create(object(), std::move(routine));
}

namespace {
Routine DelayedCall(float seconds, std::function<void()> fn) {
  // The coroutine holds its own copy of the callback, so it outlives the Invoke call that passed
  // it in.
  co_await Wait{seconds};
  fn();
}
}  // namespace

RoutineHandle Component::Invoke(float seconds, std::function<void()> fn) {
  // Runs as an ordinary routine, so the returned handle refers to the pending call.
  return StartRoutine(DelayedCall(seconds, std::move(fn)));
}

void Component::Log(std::string_view line) const { scene().services().log.Write(line); }

SettingsStore& Component::Settings() const { return *scene().services().settings; }

platform::Random& Component::Random() const { return scene().services().random; }

}  // namespace platform
