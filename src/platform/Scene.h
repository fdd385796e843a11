#pragma once
// The scene: the object tree, spawning from templates, deferred removal,
// and the frame loop that drives everything.
//
// Frame order, in one place (RunFrame):
//   0. (between frames) pointer events from the event source, each
//      delivered at once to the pointer handlers
//   1. creation steps of objects created outside a spawn, then the
//      first-frame steps (Start) of every component not yet started,
//      including those of objects spawned by other first-frame steps
//   2. the physics step, with contact-start and trigger-enter reports
//   3. per-frame drivers (Update)
//   4. routines whose waits have ended, in the order the waits were set
//   5. tweens and alpha cross-fades
//   6. deferred removals, taking subtrees, routines, tweens and bodies
// Drawing, in the window only, happens after the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

namespace platform {

struct Services;
class Camera;
class Button;

// A template builds a fresh object tree and returns its root.
using Template = std::function<Object&(Scene&)>;

struct SceneConfig {
  double frameStep = 1.0 / 60.0;
  Vec2 screenSize{540.0f, 960.0f};
};

class Scene {
 public:
  explicit Scene(Services& services, SceneConfig config = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // ---- Building ----
  // A new object (a root, or the last child of `parent`). Its components'
  // creation steps run when the spawn or build that made it completes.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  // Runs `build`, then the creation steps of everything it created.
  void Build(const std::function<void(Scene&)>& build);
  // Spawns a template under `parent` at a world position and rotation.
  Object& Spawn(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr);
  // Spawns a template under `parent`, keeping the template's local placement.
  Object& Spawn(const Template& t, Object* parent = nullptr);
  // Runs pending creation steps now (objects made with CreateObject alone).
  void FlushCreation();

  // ---- Finding and removing ----
  // The first active object with the name, in creation order.
  Object* Find(std::string_view name) const;
  // Removal at the end of the frame; takes the whole subtree.
  void Remove(Object& object);
  // Keeps the object for the whole process: ReplaceContents leaves it.
  void KeepForProcess(Object& object);
  // Removes every root not kept for the process, then builds anew.
  void ReplaceContents(const std::function<void(Scene&)>& build);
  std::size_t objectCount() const;

  // ---- Frame loop ----
  void RunFrame();
  void RunFrames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) RunFrame();
  }
  // Runs frames until game time has advanced by at least `seconds`.
  void RunFor(double seconds);

  // ---- Pointer input ----
  void AddPointerHandler(Component& handler);
  // Delivers one pointer event. A drag, release or end of drag that no
  // press began is dropped, whatever the event source.
  void DeliverPointer(PointerKind kind, Vec2 screenPosition);
  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  // ---- Services and subsystems ----
  Services& services() const { return services_; }
  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  TweenService& tweens() { return tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  Camera* mainCamera() const { return mainCamera_.get(); }
  // For a step that cannot go on without the main camera: a scene without
  // one ends that step.
  Camera& RequiredMainCamera() const { return *mainCamera_; }
  void SetMainCamera(Camera* camera);
  Vec2 screenSize() const { return config_.screenSize; }
  void SetScreenSize(Vec2 size) { config_.screenSize = size; }

  // Every live object, in creation order (for drawing and dumps).
  template <class F>
  void ForEachObject(F&& f) const {
    for (Object* o : ordered_) {
      if (o && !o->removalPending()) f(*o);
    }
  }
  // Every live component of type T on an active object, in creation order.
  template <class T, class F>
  void ForEachActive(F&& f) const {
    for (Component* c : components_) {
      if (!c) continue;
      if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) f(*t);
    }
  }

 private:
  friend class Object;
  friend class Component;

  void AttachComponent(Object& object, Component& component);
  void AwakeTree(Object& root);
  void Wake(const std::vector<Object*>& objects);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void HierarchyChanged(Object& root, bool wasActive);
  void RunStarts();
  void ProcessRemovals();
  void Destroy(Object& object);
  void NoOwnUpdate(const Component& c);
  void CompactUpdates();

  Services& services_;
  SceneConfig config_;
  GameClock clock_;
  RoutineScheduler routines_;
  TweenService tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  Ref<Camera> mainCamera_;

  std::vector<std::unique_ptr<Object>> owned_;  // by slot
  std::vector<std::size_t> freeOwned_;
  std::vector<Object*> ordered_;  // creation order, nulls compacted at removal
  std::vector<Component*> components_;
  // Components whose type may have an Update of its own, in creation order,
  // and the types found to have none.
  std::vector<Component*> updates_;
  std::vector<std::type_index> noUpdateTypes_;
  bool updatesDropped_ = false;
  std::vector<Ref<Object>> pendingAwake_;
  std::vector<Component*> startQueue_;
  std::vector<Ref<Object>> removals_;
  std::vector<Component*> pointerHandlers_;
  std::uint64_t nextSerial_ = 1;
  int buildDepth_ = 0;
  bool cursorVisible_ = true;
  Vec2 lastPointer_{0.0f};
  bool pressed_ = false;    // a press is held
  bool releasing_ = false;  // released; its end-of-drag is still to come
  Ref<Button> pressedButton_;
  bool buttonGesture_ = false;
  bool anyDestroyed_ = false;
};

}  // namespace platform
