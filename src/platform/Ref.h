#pragma once
// Generation-checked weak references to scene objects and their components.
//
// Every object takes a slot in one process-wide table. When the object is
// destroyed its slot's generation moves on, so every Ref taken earlier reads
// as unset from then on, even if the slot is reused. Generation 0 is never
// handed out, so a default Ref is unset.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class Object;
class Component;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no object
  friend bool operator==(ObjectId, ObjectId) = default;
  explicit operator bool() const { return generation != 0; }
};

// Process-wide slot table. Single-threaded like the rest of the engine.
class ObjectRegistry {
 public:
  static ObjectRegistry& Get();
  ObjectId Register(Object* object);
  void Release(ObjectId id);
  bool Alive(ObjectId id) const {
    return id.generation != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation &&
           slots_[id.index].object != nullptr;
  }
  Object* Resolve(ObjectId id) const { return Alive(id) ? slots_[id.index].object : nullptr; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

namespace detail {
ObjectId IdOf(const Object& object);
ObjectId IdOf(const Component& component);
[[noreturn]] void DeadRef(const char* what);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                          // NOLINT: a null literal reads naturally as "unset"
  Ref(T* p) : ptr_(p), id_(p ? detail::IdOf(*p) : ObjectId{}) {}  // NOLINT
  Ref(T& p) : ptr_(&p), id_(detail::IdOf(p)) {}                   // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), id_(other.id()) {}  // NOLINT

  // The referenced thing, or nullptr once its object has been destroyed.
  T* get() const { return ObjectRegistry::Get().Alive(id_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  void reset() { *this = Ref(); }
  ObjectId id() const { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* checked() const {
    T* p = get();
    if (p == nullptr) detail::DeadRef(typeid_name());
    return p;
  }
  static const char* typeid_name() { return __PRETTY_FUNCTION__; }
  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace platform
