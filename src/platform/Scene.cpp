/*
 * Owns the objects of a scene and drives their components through creation, frames, pointer events
 * and removal. New objects are woken by Build, by Spawn or, when made outside both, by
 * FlushCreation in the next frame; waking runs Awake, then OnEnable, and queues Start for
 * RunStarts. RunFrame runs starts, physics, updates, due routines, tweens and removals, in that
 * order. Remove only marks and queues an object; ProcessRemovals later destroys it, which leaves
 * null holes in the lists, then closes the holes and renumbers the positions stored in objects and
 * components.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <typeinfo>

#include "platform/Camera.h"
#include "platform/Services.h"
#include "platform/Step.h"
#include "platform/Ui.h"

namespace platform {

Scene::Scene(Services& services, SceneConfig config)
    : services_(services),
      config_(config),
      clock_(config.frameStep),
      routines_(clock_),
      tweens_(clock_),
      physics_(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
  routines_.DestroyAll();
  // Roots first; Destroy takes each subtree.
  std::vector<Ref<Object>> roots;
  for (Object* o : ordered_) {
    if (o && !o->parent()) roots.emplace_back(o);
  }
  for (auto& r : roots) {
    if (r) Destroy(*r);
  }
  // The OnDisable and OnDestroy steps run by Destroy may have started new routines.
  routines_.DestroyAll();
}

// ---------------------------------------------------------------- building

Object& Scene::CreateObject(std::string name, Object* parent) {
  std::size_t slot;
  if (!freeOwned_.empty()) {
    slot = freeOwned_.back();
    freeOwned_.pop_back();
  } else {
    slot = owned_.size();
    owned_.emplace_back();
  }
  owned_[slot].reset(new Object(*this, std::move(name)));
  Object& o = *owned_[slot];
  o.slot_ = slot;
  o.id_ = ObjectRegistry::Get().Register(&o);
  o.serial_ = nextSerial_++;
  o.ordered_ = ordered_.size();
  ordered_.push_back(&o);
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  // Inside Build or Spawn the builder does the waking. Otherwise the object waits for
  // FlushCreation, so the caller can still add components before Awake runs.
  if (buildDepth_ == 0) pendingAwake_.emplace_back(o);
  return o;
}

void Scene::AttachComponent(Object& object, Component& component) {
  component.index_ = components_.size();
  components_.push_back(&component);
  const std::type_index type(typeid(component));
  if (std::find(noUpdateTypes_.begin(), noUpdateTypes_.end(), type) == noUpdateTypes_.end()) {
    component.updates_ = true;
    component.updateIndex_ = updates_.size();
    updates_.push_back(&component);
  }
  if (dynamic_cast<PointerHandler*>(&component)) pointerHandlers_.push_back(&component);
  // A component added to a live object starts its life at once.
  if (object.awoken_ && object.activeInHierarchy()) {
    component.awoken_ = true;
    RunStep(component, "Awake", [&] { component.Awake(); });
    if (component.enabled_) Activate(component);
  }
}

namespace {
// The active part of a subtree, parents before children.
void CollectActive(Object& o, std::vector<Object*>& out) {
  if (!o.activeSelf()) return;
  out.push_back(&o);
  for (Object* c : o.children()) CollectActive(*c, out);
}
}  // namespace

void Scene::AwakeTree(Object& root) {
  if (!root.activeInHierarchy()) return;  // woken when it becomes active
  std::vector<Object*> objs;
  CollectActive(root, objs);
  Wake(objs);
}

void Scene::Wake(const std::vector<Object*>& objs) {
  std::vector<Ref<Object>> refs(objs.begin(), objs.end());
  // Every creation step of the new trees runs before any OnEnable. An
  // object that an earlier creation step hid sleeps until it is shown.
  for (auto& r : refs) {
    Object* o = r.get();
    if (!o || o->awoken_ || !o->activeInHierarchy()) continue;
    o->awoken_ = true;
    // Walked by index, with the size read afresh, because an Awake may add components to this same
    // object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_) continue;
      c.awoken_ = true;
      RunStep(c, "Awake", [&] { c.Awake(); });
    }
  }
  for (auto& r : refs) {
    Object* o = r.get();
    if (!o || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && c.enabled_) Activate(c);
    }
  }
}

// enabledCalled_ pairs each OnEnable with one OnDisable, so a repeated call does nothing.
// startQueued_ stays set until RunStarts takes the entry, so switching off and on before then
// still queues Start once.
void Scene::Activate(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  RunStep(c, "OnEnable", [&] { c.OnEnable(); });
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void Scene::Deactivate(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  RunStep(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::HierarchyChanged(Object& root, bool wasActive) {
  const bool nowActive = root.activeInHierarchy();
  if (wasActive == nowActive) return;
  if (nowActive) {
    if (!root.awoken_ && buildDepth_ > 0) return;  // the build in progress wakes it
    // Wake what never woke, then enable everything that is enabled.
    bool anyAsleep = false;
    std::vector<Object*> objs;
    CollectActive(root, objs);
    for (Object* o : objs) anyAsleep = anyAsleep || !o->awoken_;
    if (anyAsleep) {
      // The second pass of Wake also activates the objects of this subtree that were already
      // awake.
      AwakeTree(root);
      return;
    }
    for (Object* o : objs) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.awoken_ && c.enabled_) Activate(c);
      }
    }
  } else {
    // Everything under root that was active: root itself, and the children
    // whose own flags were on.
    std::vector<Object*> objs;
    // CollectActive is no use here: it returns at once for a root whose own flag is now off.
    objs.push_back(&root);
    for (std::size_t k = 0; k < objs.size(); ++k) {
      for (Object* c : objs[k]->children()) {
        if (c->activeSelf()) objs.push_back(c);
      }
    }
    for (Object* o : objs) {
      for (auto& c : o->components_) Deactivate(*c);
    }
  }
}

void Scene::Build(const std::function<void(Scene&)>& build) {
  // New objects are appended to ordered_, so those from this index on come from this build: with 5
  // entries before and 8 after, indices 5 to 7.
  const std::size_t mark = ordered_.size();
  ++buildDepth_;
  build(*this);
  --buildDepth_;
  std::vector<Ref<Object>> created;
  for (std::size_t i = mark; i < ordered_.size(); ++i) {
    if (ordered_[i]) created.emplace_back(ordered_[i]);
  }
  if (buildDepth_ > 0) return;  // the outer build wakes them
  std::vector<Object*> roots;
  for (auto& r : created) {
    Object* o = r.get();
    if (!o || o->awoken_) continue;
    // Wake each new subtree from its topmost new object.
    bool parentNew = false;
    for (auto& q : created) {
      if (q.get() == o->parent()) parentNew = true;
    }
    if (!parentNew) roots.push_back(o);
  }
  // All new subtrees go into one list, so the Awake pass of Wake covers every one of them before
  // its OnEnable pass begins.
  std::vector<Object*> objs;
  for (Object* r : roots) {
    if (r->activeInHierarchy()) CollectActive(*r, objs);
  }
  Wake(objs);
}

// The raised depth keeps the template's objects out of pendingAwake_. The parent is linked, and in
// the overload below the position and rotation are set, before AwakeTree, so Awake already sees
// them. Within another build, waking is left to the outer one.
Object& Scene::Spawn(const Template& t, Object* parent) {
  const bool outer = buildDepth_ == 0;
  ++buildDepth_;
  Object* root = &t(*this);
  if (parent) {
    root->DetachFromParent();
    root->parent_ = parent;
    parent->children_.push_back(root);
  }
  --buildDepth_;
  if (outer) AwakeTree(*root);
  return *root;
}

Object& Scene::Spawn(const Template& t, Vec3 position, Quat rotation, Object* parent) {
  const bool outer = buildDepth_ == 0;
  ++buildDepth_;
  Object* root = &t(*this);
  if (parent) {
    root->DetachFromParent();
    root->parent_ = parent;
    parent->children_.push_back(root);
  }
  root->SetPosition(position);
  root->SetRotation(rotation);
  --buildDepth_;
  if (outer) AwakeTree(*root);
  return *root;
}

void Scene::FlushCreation() {
  if (pendingAwake_.empty()) return;
  // An Awake may create objects and so append to pendingAwake_, hence the list is moved out first;
  // the additions wait for the next flush.
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& r : pending) {
    Object* o = r.get();
    if (!o || o->awoken_) continue;
    // Climbing to the highest parent still asleep makes parents wake before their children,
    // whatever order they were created in.
    Object* top = o;
    while (top->parent() && !top->parent()->awoken_) top = top->parent();
    AwakeTree(*top);
  }
}

// ----------------------------------------------------------- find, remove

Object* Scene::Find(std::string_view name) const {
  for (Object* o : ordered_) {
    if (!o || o->name != name || !o->activeInHierarchy()) continue;
    // Remove marks only the object it is given, so the ancestors have to be checked as well.
    bool pending = false;
    for (const Object* p = o; p; p = p->parent()) pending = pending || p->removalPending();
    if (!pending) return o;
  }
  return nullptr;
}

void Scene::Remove(Object& object) {
  if (object.removalPending_) return;
  object.removalPending_ = true;
  removals_.emplace_back(object);
}

void Scene::KeepForProcess(Object& object) {
  // ReplaceContents looks at kept_ on roots only, so a kept object has to be a root.
  if (object.parent()) object.SetParent(nullptr, true);
  object.kept_ = true;
}

void Scene::ReplaceContents(const std::function<void(Scene&)>& build) {
  for (Object* o : ordered_) {
    if (o && !o->parent() && !o->kept_) Remove(*o);
  }
  ProcessRemovals();
  Build(build);
}

std::size_t Scene::objectCount() const {
  return static_cast<std::size_t>(
      std::count_if(ordered_.begin(), ordered_.end(), [](Object* o) { return o != nullptr; }));
}

// Works in passes over the whole subtree: mark, disable parents first, run OnDestroy children
// first, and only after those callbacks free the objects, again children first. Components that
// never woke get no OnDestroy. List entries become null instead of being erased, so loops that
// walk by index, such as the update loop in RunFrame, keep their place; ProcessRemovals closes the
// gaps.
void Scene::Destroy(Object& root) {
  std::vector<Object*> objs;  // parents before children
  objs.push_back(&root);
  for (std::size_t k = 0; k < objs.size(); ++k) {
    for (Object* c : objs[k]->children()) objs.push_back(c);
  }
  for (Object* o : objs) o->removalPending_ = true;
  for (Object* o : objs) {
    for (auto& c : o->components_) Deactivate(*c);
  }
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    for (auto& c : (*it)->components_) {
      if (c->awoken_) RunStep(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    }
  }
  root.DetachFromParent();
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    Object* o = *it;
    for (auto& c : o->components_) {
      components_[c->index_] = nullptr;
      if (c->updates_) {
        updates_[c->updateIndex_] = nullptr;
        updatesDropped_ = true;
      }
      std::replace(startQueue_.begin(), startQueue_.end(), c.get(), static_cast<Component*>(nullptr));
      std::replace(pointerHandlers_.begin(), pointerHandlers_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    ObjectRegistry::Get().Release(o->id_);
    ordered_[o->ordered_] = nullptr;
    const std::size_t slot = o->slot_;
    o->children_.clear();
    owned_[slot].reset();
    freeOwned_.push_back(slot);
  }
  anyDestroyed_ = true;
}

void Scene::ProcessRemovals() {
  // Repeats because an OnDisable or OnDestroy may remove further objects. When a parent and its
  // child are in the same batch and the parent goes first, the child goes with it and its Ref then
  // gives null.
  while (!removals_.empty()) {
    auto batch = std::move(removals_);
    removals_.clear();
    for (auto& r : batch) {
      if (Object* o = r.get()) Destroy(*o);
    }
  }
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  routines_.DestroyOrphans();
  tweens_.DropDead();
  // Closing the gaps keeps the order but shifts positions, so the stored indices are rewritten: in
  // [A, null, C], C moves from 2 to 1.
  std::erase(ordered_, nullptr);
  for (std::size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->ordered_ = i;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->index_ = i;
  CompactUpdates();
  std::erase(pointerHandlers_, nullptr);
}

// -------------------------------------------------------------- frame loop

void Scene::NoOwnUpdate(const Component& c) {
  const std::type_index type(typeid(c));
  if (std::find(noUpdateTypes_.begin(), noUpdateTypes_.end(), type) != noUpdateTypes_.end()) return;
  noUpdateTypes_.push_back(type);
  // Every component of the type leaves the list, started or not.
  for (Component*& u : updates_) {
    if (u && std::type_index(typeid(*u)) == type) {
      u->updates_ = false;
      // Cleared in place because RunFrame may be walking updates_ at this moment; CompactUpdates
      // closes the gap after the walk.
      u = nullptr;
    }
  }
  updatesDropped_ = true;
}

void Scene::CompactUpdates() {
  if (!updatesDropped_) return;
  updatesDropped_ = false;
  std::erase(updates_, nullptr);
  for (std::size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateIndex_ = i;
}

void Scene::RunStarts() {
  // A Start may enable or spawn further components, which join the queue; the loop starts those in
  // the same frame.
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when enabled
      c->started_ = true;
      RunStep(*c, "Start", [c] { c->Start(); });
    }
  }
}

void Scene::RunFrame() {
  clock_.BeginFrame();
  FlushCreation();
  RunStarts();
  physics_->Step(clock_.deltaTime());
  // The count is taken once, so components added during the walk get their first Update in the
  // next frame.
  const std::size_t n = updates_.size();
  for (std::size_t i = 0; i < n && i < updates_.size(); ++i) {
    Component* c = updates_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) RunStep(*c, "Update", [c] { c->Update(); });
  }
  CompactUpdates();
  routines_.ResumeDue();
  tweens_.Advance();
  // Removals come after updates, routines and tweens, so an object that one of them removes still
  // exists while the others run.
  ProcessRemovals();
  clock_.EndFrame();
}

void Scene::RunFor(double seconds) {
  // The margin of a ten-thousandth of a step keeps rounding in the clock's time from adding a
  // frame: with a step of 0.02, one second is done once 0.999998 has passed.
  const double start = clock_.time();
  const bool fresh = clock_.framesRun() == 0;
  if (fresh) RunFrame();
  while (clock_.time() - start < seconds - clock_.step() * 1e-4) RunFrame();
}

// --------------------------------------------------------------- pointers

void Scene::AddPointerHandler(Component& handler) {
  // AttachComponent already lists components that are a PointerHandler; a second entry would
  // deliver each event to the handler twice.
  if (std::find(pointerHandlers_.begin(), pointerHandlers_.end(), &handler) == pointerHandlers_.end()) {
    pointerHandlers_.push_back(&handler);
  }
}

void Scene::DeliverPointer(PointerKind kind, Vec2 position) {
  // A pointer cannot move or let go without a press: a drag or release
  // that no press began is no gesture at all. The end of a drag follows
  // the release that closed its press.
  switch (kind) {
    case PointerKind::Down:
      pressed_ = true;
      releasing_ = false;
      break;
    case PointerKind::Drag:
      if (!pressed_) return;
      break;
    case PointerKind::Up:
      if (!pressed_) return;
      pressed_ = false;
      releasing_ = true;
      break;
    case PointerKind::EndDrag:
      // Accepted after a release or while still pressed. Both flags are then cleared, so a second
      // EndDrag is ignored.
      if (!pressed_ && !releasing_) return;
      pressed_ = false;
      releasing_ = false;
      break;
  }
  // A press carries no movement; other events carry the distance from the last accepted one: from
  // (10, 10) to (14, 9) it is (4, -1).
  PointerEvent e{position, kind == PointerKind::Down ? Vec2(0.0f) : position - lastPointer_};
  lastPointer_ = position;
  // A press on a shown button belongs to the button for the whole gesture;
  // it clicks when released over the button.
  if (kind == PointerKind::Down) {
    pressedButton_.reset();
    Button* best = nullptr;
    ForEachActive<Button>([&](Button& b) {
      // On equal sortOrder the button visited later wins: orders 1, 3, 3 pick the third.
      if (b.AcceptsPress(position) && (!best || b.sortOrder >= best->sortOrder)) best = &b;
    });
    if (best) {
      pressedButton_ = Ref<Button>(best);
      return;
    }
    // Clears what an earlier button gesture left set when no EndDrag followed its release;
    // otherwise this gesture's drags would be swallowed.
    buttonGesture_ = false;
  } else if (buttonGesture_ || pressedButton_) {
    if (kind == PointerKind::Up) {
      if (Button* b = pressedButton_.get(); b && b->AcceptsPress(position)) b->Press();
      pressedButton_.reset();
      buttonGesture_ = true;  // the end-of-drag that follows belongs to it too
    } else if (kind == PointerKind::EndDrag) {
      buttonGesture_ = false;
    }
    return;
  }
  const auto handlers = pointerHandlers_;  // a handler may add or remove others
  for (Component* c : handlers) {
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    switch (kind) {
      case PointerKind::Down:
        RunStep(*c, "OnPointerDown", [&] { h->OnPointerDown(e); });
        break;
      case PointerKind::Drag:
        RunStep(*c, "OnDrag", [&] { h->OnDrag(e); });
        break;
      case PointerKind::Up:
        RunStep(*c, "OnPointerUp", [&] { h->OnPointerUp(e); });
        break;
      case PointerKind::EndDrag:
        RunStep(*c, "OnEndDrag", [&] { h->OnEndDrag(e); });
        break;
    }
  }
}

// Held as a Ref, so it reads as unset once the camera's object is destroyed; passing null clears
// it.
void Scene::SetMainCamera(Camera* camera) { mainCamera_ = Ref<Camera>(camera); }

}  // namespace platform
