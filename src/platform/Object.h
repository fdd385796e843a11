#pragma once
// Scene objects: a named, tagged node of the scene tree with a transform,
// an own active flag and an ordered list of children, carrying components.
//
// The transform holds the local position, rotation and scale relative to
// the parent; world values are derived on demand. Re-parenting keeps the
// world placement unless asked otherwise.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class Component;
class Scene;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;
  std::string tag = "Untagged";
  bool CompareTag(std::string_view t) const { return tag == t; }

  // ---- Transform (local values are plain fields) ----
  Vec3 localPosition{0.0f};
  Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale{1.0f};

  Mat4 localMatrix() const;
  Mat4 worldMatrix() const;
  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  Quat rotation() const;  // world
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = QuatFromEuler(degrees); }
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  // Turns the object so that its forward axis points at `target`.
  void LookAt(Vec3 target, Vec3 worldUp = kUp);

  // ---- Tree ----
  Object* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Object& GetChild(std::size_t index) const;  // a bad index ends the calling step
  const std::vector<Object*>& children() const { return children_; }
  // Moves this object under `newParent` (nullptr: a root), appended as the
  // last child. With worldPositionStays the world placement is kept.
  void SetParent(Object* newParent, bool worldPositionStays = true);
  // First descendant (depth first) with the name, or nullptr.
  Object* FindChild(std::string_view childName);
  bool IsChildOf(const Object& ancestor) const;

  // ---- Active flags ----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // ---- Components ----
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  // For a part the object must carry (a template's pad, wall or figure):
  // an object without it ends the calling step, like an index outside a
  // list, instead of handing out a null.
  template <class T>
  T& GetRequiredComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene& scene() const { return *scene_; }
  ObjectId id() const { return id_; }
  bool removalPending() const { return removalPending_; }
  bool keptForProcess() const { return kept_; }

 private:
  friend class Scene;
  Object(Scene& scene, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  void DetachFromParent();

  Scene* scene_;
  ObjectId id_{};
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool removalPending_ = false;
  bool kept_ = false;
  bool awoken_ = false;
  std::uint64_t serial_ = 0;
  std::size_t slot_ = 0;     // index in the scene's object table
  std::size_t ordered_ = 0;  // index in the scene's creation-order list
};

// Shows or hides the object a scene reference points at; an unset
// reference, or one whose object has gone, is left alone.
inline void SetActive(const Ref<Object>& object, bool active) {
  if (Object* o = object.get()) o->SetActive(active);
}

namespace detail {
[[noreturn]] void MissingComponent(const Object& object, const std::type_info& type);
}  // namespace detail

}  // namespace platform

#include "platform/Component.h"

namespace platform {

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T& Object::GetRequiredComponent() const {
  if (T* t = GetComponent<T>()) return *t;
  detail::MissingComponent(*this, typeid(T));
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Object* child : children_) {
    if (!includeInactive && !child->activeSelf()) continue;
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (Object* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace platform
