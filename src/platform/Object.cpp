/*
 * Implements the scene tree: world placement is worked out by walking up the parents on each call,
 * and setters turn world values back into local ones. Nothing is cached, so a changed parent shows
 * in its descendants at once. Changes of parent or active flag, and new components, are passed on
 * to the scene after the object's own state is updated.
 */
#include "platform/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Scene.h"

namespace platform {

Object::Object(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}

Object::~Object() = default;

Mat4 Object::localMatrix() const {
  // Points are scaled first, then rotated, then moved; another order would let scale or rotation
  // distort the offset from the parent.
  Mat4 m = glm::translate(Mat4(1.0f), localPosition);
  m = m * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

Mat4 Object::worldMatrix() const { return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix(); }

Vec3 Object::TransformPoint(Vec3 local) const { return Vec3(worldMatrix() * Vec4(local, 1.0f)); }

Vec3 Object::InverseTransformPoint(Vec3 world) const { return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f)); }

Vec3 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Object::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quat Object::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Object::SetRotation(Quat world) {
  // Normalizing keeps rounding errors from building up over repeated calls.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate under a rotated parent
// with uneven scale.
Vec3 Object::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

void Object::LookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Object& Object::GetChild(std::size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("object \"" + name + "\" has no child " + std::to_string(index));
  }
  return *children_[index];
}

namespace detail {
void MissingComponent(const Object& object, const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, so it must be released with free; if demangling
  // fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  const std::string typeName = status == 0 && readable ? readable.get() : type.name();
  throw std::logic_error("object \"" + object.name + "\" has no " + typeName);
}
}  // namespace detail

void Object::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  parent_ = nullptr;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
  if (newParent == parent_) {
    // Same parent: the object still moves to the end of the child list.
    if (parent_) {
      std::erase(parent_->children_, this);
      parent_->children_.push_back(this);
    }
    return;
  }
  // IsChildOf starts at the parent and does not count the object itself, so that case is tested
  // separately.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
  // These values depend on the old parent chain and must be read before detaching.
  const bool wasActive = activeInHierarchy();
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // Divides out the new parent's scale: world scale 2 under a parent of 4 gives local 0.5. An
    // axis where the parent's scale is zero takes the world value instead of dividing.
    localScale =
        Vec3(ps.x != 0.0f ? worldScale.x / ps.x : worldScale.x, ps.y != 0.0f ? worldScale.y / ps.y : worldScale.y,
             ps.z != 0.0f ? worldScale.z / ps.z : worldScale.z);
  }
  // The earlier active state is passed along because it can no longer be read from the tree.
  scene_->HierarchyChanged(*this, wasActive);
}

Object* Object::FindChild(std::string_view childName) {
  for (Object* c : children_) {
    if (c->name == childName) return c;
    // A match deep under an earlier child wins over a later direct child.
    if (Object* d = c->FindChild(childName)) return d;
  }
  return nullptr;
}

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  scene_->HierarchyChanged(*this, wasActive);
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner must be set before the scene is told, since a component reaches its scene through
  // it.
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->AttachComponent(*this, c);
  return c;
}

}  // namespace platform
